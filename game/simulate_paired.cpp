/*
 * Plays every deal four times, with the tested player and then the classic player taking each seat
 * against the same opponent, and turns the pairs of games into win counts, confidence intervals
 * and paired gains. runPairedSimulation reads the players and game count, and playPairedDeals
 * spreads the four games of each deal over threads through one atomic counter, each game writing
 * only its own GameRecord. The figures are then summed in deal order and printed as one row per
 * seat and one for both. pairedOptionsComplaint checks the option combinations on its own, apart
 * from the run.
 */
#include "game/simulate_paired.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <thread>

#include "game/simulate_tournament.h"

namespace tolva {

namespace {

// The two-sided 95% point of the standard normal distribution, so an interval's half-width is z95
// standard errors.
constexpr double z95 = 1.959963984540054;

// The player an option names (its row allows only players' names), or `fallback`.
OpponentKind playerOption(const CommandLine& line, std::string_view name, OpponentKind fallback) {
  // An absent option and a value that opponentNamed cannot name both give `fallback`.
  const auto value = line.value(name);
  return value ? opponentNamed(*value).value_or(fallback) : fallback;
}

// The four games of deal `index` are work items 4 index to 4 index + 3.
void playItem(PairedDeal& deal, int item, OpponentKind tested, OpponentKind against) {
  // All four games use deal.seed, so they are dealt the same cards. Items 0 and 1 put the tested
  // and then the classic player on the user's seat, and items 2 and 3 put them on the computer's
  // seat. Each item writes a different field, so no two threads ever write the same record.
  switch (item) {
    case 0:
      deal.testedAsUser = playRecordedGame(deal.seed, tested, against);
      break;
    case 1:
      deal.classicAsUser = playRecordedGame(deal.seed, OpponentKind::Classic, against);
      break;
    case 2:
      deal.testedAsComputer = playRecordedGame(deal.seed, against, tested);
      break;
    default:
      deal.classicAsComputer = playRecordedGame(deal.seed, against, OpponentKind::Classic);
      break;
  }
}

// One seat's results for the player in that seat.
double wonBy(const GameRecord& game, SeatId seat) {
  // Gives 1 or 0, so each paired difference of wins is -1, 0 or 1.
  return game.winner == seat ? 1.0 : 0.0;
}
double pointsPerHand(const GameRecord& game, SeatId seat) {
  const std::int32_t points = seat == SeatId::User ? game.userPoints : game.computerPoints;
  // The divisor is at least 1, so a game with no hands scores 0 rather than dividing by zero; 5200
  // points over 8 hands gives 650.
  return static_cast<double>(points) / std::max(1, game.hands);
}

// The paired differences, tested minus classic, of the seats asked for, added in game order (so
// the figures do not depend on the threads).
PairedGain pairedGain(const std::vector<PairedDeal>& deals, PairedSeats seats,
                      double (*measure)(const GameRecord&, SeatId)) {
  double sum = 0;
  double sumOfSquares = 0;
  long long count = 0;
  auto add = [&](double difference) {
    sum += difference;
    sumOfSquares += difference * difference;
    ++count;
  };
  for (const PairedDeal& deal : deals) {
    // True for User and Both; the test below is true for Computer and Both, so Both adds two
    // differences per deal.
    if (seats != PairedSeats::Computer) {
      add(measure(deal.testedAsUser, SeatId::User) - measure(deal.classicAsUser, SeatId::User));
    }
    if (seats != PairedSeats::User) {
      add(measure(deal.testedAsComputer, SeatId::Computer) -
          measure(deal.classicAsComputer, SeatId::Computer));
    }
  }
  // With no deals, or zero games, the gain is all zeros.
  if (count == 0) {
    return {};
  }
  const auto n = static_cast<double>(count);
  const double mean = sum / n;
  // The sample variance is (Σd² − n·mean²)/(n−1), clamped at 0 against rounding. For differences
  // 1, 0, -1, 1: sum 1, Σd² 3, mean 0.25, variance (3 − 0.25)/3 ≈ 0.917, half ≈ 1.96·√(0.917/4) ≈
  // 0.94. A single pair gives variance 0, so the interval shrinks to the mean.
  const double variance = std::max(0.0, (sumOfSquares - n * mean * mean) / std::max(1.0, n - 1));
  const double half = z95 * std::sqrt(variance / n);
  return {mean, mean - half, mean + half};
}

// Games won by the tested player and by the classic player in the seats asked for, and games.
struct Wins {
  long long tested = 0;
  long long classic = 0;
  // One game per seat taken for each deal, so Both counts two per deal.
  long long games = 0;
};
Wins winsOf(const std::vector<PairedDeal>& deals, PairedSeats seats) {
  Wins wins;
  for (const PairedDeal& deal : deals) {
    if (seats != PairedSeats::Computer) {
      wins.tested += deal.testedAsUser.winner == SeatId::User ? 1 : 0;
      // The classic player's win is counted in the same seat on the same deal as the tested
      // player's.
      wins.classic += deal.classicAsUser.winner == SeatId::User ? 1 : 0;
      wins.games += 1;
    }
    if (seats != PairedSeats::User) {
      wins.tested += deal.testedAsComputer.winner == SeatId::Computer ? 1 : 0;
      wins.classic += deal.classicAsComputer.winner == SeatId::Computer ? 1 : 0;
      wins.games += 1;
    }
  }
  return wins;
}

std::string percentText(double fraction) {
  char text[16];
  // A fraction of 0.4567 prints as "45.7%".
  std::snprintf(text, sizeof text, "%.1f%%", 100 * fraction);
  return text;
}

void writeSeatRow(std::ostream& out, const char* name, const std::vector<PairedDeal>& deals,
                  PairedSeats seats) {
  const Wins wins = winsOf(deals, seats);
  // The floor of 1 only keeps the rates from dividing by zero. winRateInterval gets the real
  // count, so zero games gives the interval {0, 1}.
  const auto games = static_cast<double>(std::max(1LL, wins.games));
  const Interval interval = winRateInterval(wins.tested, wins.games);
  const PairedGain won = gainInGamesWon(deals, seats);
  const PairedGain points = gainInPointsPerHand(deals, seats);
  char row[240];
  std::snprintf(
      row, sizeof row,
      "%-9s%6lld  %6s (%5s to %5s)  %6s   %+5.1f%% (%+5.1f%% to %+5.1f%%)   %+6.1f (%+6.1f to "
      "%+6.1f)\n",
      name, wins.games, percentText(static_cast<double>(wins.tested) / games).c_str(),
      percentText(interval.low).c_str(), percentText(interval.high).c_str(),
      percentText(static_cast<double>(wins.classic) / games).c_str(), 100 * won.mean, 100 * won.low,
      100 * won.high, points.mean, points.low, points.high);
  out << row;
}

void writeGameLine(std::ostream& out, long long game, std::uint32_t seed, OpponentKind user,
                   OpponentKind computer, const GameRecord& record) {
  char text[160];
  // The seed is printed as eight hex digits and the winner as U or C, one line per game, in the
  // order the header names.
  std::snprintf(text, sizeof text, "%lld 0x%08X %s %s %c %d %d %d\n", game, seed,
                std::string(opponentName(user)).c_str(),
                std::string(opponentName(computer)).c_str(),
                record.winner == SeatId::User ? 'U' : 'C', record.hands, record.userPoints,
                record.computerPoints);
  out << text;
}

// Every game played, in game order: the tested and the classic player as the user, then as the
// computer, after a line naming the columns.
void writeGameLines(std::ostream& out, const std::vector<PairedDeal>& deals, OpponentKind tested,
                    OpponentKind against) {
  out << "game seed user computer winner hands user_points computer_points\n";
  // The number counts deals, so the four lines of a deal share both the number and the seed.
  long long game = 1;
  for (const PairedDeal& deal : deals) {
    writeGameLine(out, game, deal.seed, tested, against, deal.testedAsUser);
    writeGameLine(out, game, deal.seed, OpponentKind::Classic, against, deal.classicAsUser);
    writeGameLine(out, game, deal.seed, against, tested, deal.testedAsComputer);
    writeGameLine(out, game, deal.seed, against, OpponentKind::Classic, deal.classicAsComputer);
    ++game;
  }
}

}  // namespace

GameRecord playRecordedGame(std::uint32_t seed, OpponentKind userPlayer,
                            OpponentKind computerPlayer) {
  const GameResult game = playOneGame(seed, userPlayer, computerPlayer);
  GameRecord record;
  // playOneGame sets gamesWon to 1 only on the winner's side, so a user's count above 0 means the
  // user won.
  record.winner = game.user.gamesWon > 0 ? SeatId::User : SeatId::Computer;
  record.hands = static_cast<std::int32_t>(game.hands);
  record.userPoints = static_cast<std::int32_t>(game.user.points);
  record.computerPoints = static_cast<std::int32_t>(game.computer.points);
  return record;
}

std::vector<PairedDeal> playPairedDeals(std::uint32_t seed, long long games, OpponentKind tested,
                                        OpponentKind against, int jobs) {
  // Negative game counts give an empty list. Deal d takes gameSeed(seed, d + 1), the same
  // numbering playTournament uses, so paired deal k is dealt like tournament game k from the same
  // seed.
  std::vector<PairedDeal> deals(static_cast<std::size_t>(std::max(0LL, games)));
  for (std::size_t d = 0; d < deals.size(); ++d) {
    deals[d].seed = gameSeed(seed, static_cast<long long>(d) + 1);
  }
  // Each thread takes the next game of the list; each game has a place of its own.
  const long long items = 4 * games;
  std::atomic<long long> nextItem{0};
  auto player = [&] {
    // Fetch-and-increment hands each item to exactly one thread. A thread stops at the first
    // number past the last item.
    for (long long item = nextItem++; item < items; item = nextItem++) {
      playItem(deals[static_cast<std::size_t>(item / 4)], static_cast<int>(item % 4), tested,
               against);
    }
  };
  // Threads are kept between 1 and the number of items. For example, jobs 8 with 1 game makes 4
  // items, so 4 threads; 0 games still leaves the calling thread.
  const int threads = static_cast<int>(std::clamp<long long>(jobs, 1, std::max(1LL, items)));
  std::vector<std::thread> helpers;
  helpers.reserve(static_cast<std::size_t>(threads - 1));
  for (int t = 1; t < threads; ++t) {
    helpers.emplace_back(player);
  }
  // The calling thread plays too, so only threads − 1 helpers are started.
  player();
  for (std::thread& helper : helpers) {
    helper.join();
  }
  // Every helper has been joined by now, so all four records of every deal are written.
  return deals;
}

PairedGain gainInGamesWon(const std::vector<PairedDeal>& deals, PairedSeats seats) {
  return pairedGain(deals, seats, wonBy);
}

PairedGain gainInPointsPerHand(const std::vector<PairedDeal>& deals, PairedSeats seats) {
  return pairedGain(deals, seats, pointsPerHand);
}

// Without --paired, the first of --against and --game-lines found is the complaint. With --paired,
// only --transcript is refused.
std::optional<std::string> pairedOptionsComplaint(const CommandLine& line) {
  if (!line.has("paired")) {
    for (const char* option : {"against", "game-lines"}) {
      if (line.has(option)) {
        return std::string("tolva: --") + option + " needs --paired";
      }
    }
  } else if (line.has("transcript")) {
    return "tolva: --paired and --transcript do not go together";
  }
  return std::nullopt;
}

void runPairedSimulation(const CommandLine& line, std::uint32_t seed, int jobs, std::ostream& out) {
  // The Expert fallback applies only when --paired's value names no player.
  const OpponentKind tested = playerOption(line, "paired", OpponentKind::Expert);
  const OpponentKind against = playerOption(line, "against", OpponentKind::Classic);
  const long long games = line.number("games", 1);
  const std::vector<PairedDeal> deals = playPairedDeals(seed, games, tested, against, jobs);
  // The per-game lines come before the summary, which follows whether or not they were asked for.
  if (line.has("game-lines")) {
    writeGameLines(out, deals, tested, against);
  }
  out << "paired games: " << games << " deals in each seat, seed " << seed << "; "
      << opponentName(tested) << " and classic each play them against " << opponentName(against)
      << '\n';
  char header[160];
  std::snprintf(header, sizeof header, "%-9s%6s  %6s %-17s  %7s   %-25s   %s\n", "seat", "games",
                "wins", "(95% interval)", "classic", "gain in games won (95%)",
                "gain in points/hand (95%)");
  out << header;
  writeSeatRow(out, "user", deals, PairedSeats::User);
  writeSeatRow(out, "computer", deals, PairedSeats::Computer);
  // The "both" row pools the two seats, 2 × games pairs in all.
  writeSeatRow(out, "both", deals, PairedSeats::Both);
}

}  // namespace tolva

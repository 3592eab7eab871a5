#include "game/simulate.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "engine/random.h"
#include "engine/scoring.h"
#include "engine/state.h"
#include "engine/table_events.h"
#include "engine/turn.h"
#include "game/simulate_tournament.h"
#include "opponent/opponent_kind.h"

namespace tolva {
namespace {

struct Options {
  std::optional<std::uint32_t> seed;
  long long games = 1;
  bool transcript = false;
  bool help = false;
  OpponentKind user = OpponentKind::Classic;
  OpponentKind computer = OpponentKind::Classic;
  int jobs = 0;  // 0: one per core
};

// Digits only, in the given base, within `limit`.
std::optional<unsigned long long> parseNumber(std::string_view text, int base,
                                              unsigned long long limit) {
  if (text.empty()) {
    return std::nullopt;
  }
  unsigned long long value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (error != std::errc() || end != text.data() + text.size() || value > limit) {
    return std::nullopt;
  }
  return value;
}

std::optional<std::uint32_t> parseSeed(std::string_view text) {
  std::optional<unsigned long long> value;
  if (text.starts_with("0x") || text.starts_with("0X")) {
    value = parseNumber(text.substr(2), 16, 0xFFFFFFFFull);
  } else {
    value = parseNumber(text, 10, 0xFFFFFFFFull);
  }
  if (!value) {
    return std::nullopt;
  }
  return static_cast<std::uint32_t>(*value);
}

// Returns the options, or the one-line complaint about the first bad argument.
std::optional<Options> parseOptions(std::span<const std::string_view> args,
                                    std::string& complaint) {
  Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    if (arg == "--simulate") {
      continue;
    }
    if (arg == "--help") {
      options.help = true;
      return options;
    }
    if (arg == "--transcript") {
      options.transcript = true;
      continue;
    }
    if (arg != "--seed" && arg != "--games" && arg != "--user" && arg != "--computer" &&
        arg != "--jobs") {
      complaint = "tolva: unknown option '" + std::string(arg) + "'";
      return std::nullopt;
    }
    if (i + 1 == args.size()) {
      complaint = "tolva: " + std::string(arg) + " needs a value";
      return std::nullopt;
    }
    std::string_view value = args[++i];
    if (arg == "--seed") {
      options.seed = parseSeed(value);
      if (!options.seed) {
        complaint =
            "tolva: --seed '" + std::string(value) + "' is not a 32-bit number (decimal or 0x-hex)";
        return std::nullopt;
      }
    } else if (arg == "--user" || arg == "--computer") {
      std::optional<OpponentKind> player = opponentNamed(value);
      if (!player) {
        complaint = "tolva: " + std::string(arg) + " '" + std::string(value) +
                    "' is not a player (classic or expert)";
        return std::nullopt;
      }
      (arg == "--user" ? options.user : options.computer) = *player;
    } else if (arg == "--jobs") {
      auto jobs = parseNumber(value, 10, 256);
      if (!jobs || *jobs == 0) {
        complaint = "tolva: --jobs '" + std::string(value) + "' is not a count from 1 to 256";
        return std::nullopt;
      }
      options.jobs = static_cast<int>(*jobs);
    } else {
      auto games = parseNumber(value, 10, 1'000'000'000);
      if (!games || *games == 0) {
        complaint = "tolva: --games '" + std::string(value) + "' is not a positive count";
        return std::nullopt;
      }
      options.games = static_cast<long long>(*games);
    }
  }
  return options;
}

char seatLetter(SeatId seat) {
  return seat == SeatId::User ? 'U' : 'C';
}

// One transcript line, built in a small buffer and appended to the text in one piece: a
// simulation writes millions of these lines, and the numbers on them are mostly one or two digits.
class Line {
 public:
  Line& operator<<(char c) {
    data_[length_++] = c;
    return *this;
  }
  Line& operator<<(std::string_view text) {
    std::copy(text.begin(), text.end(), data_.begin() + length_);
    length_ += text.size();
    return *this;
  }
  Line& operator<<(int number) {
    if (number >= 0 && number < 10) {
      return *this << static_cast<char>('0' + number);
    }
    if (number >= 10 && number < 100) {
      return *this << static_cast<char>('0' + number / 10) << static_cast<char>('0' + number % 10);
    }
    auto [end, error] = std::to_chars(data_.data() + length_, data_.data() + data_.size(), number);
    length_ = static_cast<std::size_t>(end - data_.data());
    return *this;
  }
  void appendTo(std::string& text) const { text.append(data_.data(), length_); }

 private:
  std::array<char, 128> data_;
  std::size_t length_ = 0;
};

// Writes the transcript lines that the turn engine's notifications give: hands, decks, plays
// and passes.
class TranscriptWriter : public TableEvents {
 public:
  explicit TranscriptWriter(std::string& text) : text_(text) {}

  void startGame() { hand_ = 0; }

  void deckShuffled(const CardString& drawPile) override {
    Line line;
    line << "hand " << ++hand_ << "\ndeck";
    line.appendTo(text_);
    // The deck's line, 101 numbers of one or two digits, is longer than a `Line`.
    std::array<char, 3 * CardString::capacity + 1> deck;
    std::size_t length = 0;
    for (CardCode card : drawPile) {
      const int code = index(card);
      deck[length++] = ' ';
      if (code >= 10) {
        deck[length++] = static_cast<char>('0' + code / 10);
      }
      deck[length++] = static_cast<char>('0' + code % 10);
    }
    deck[length++] = '\n';
    text_.append(deck.data(), length);
  }
  void playCompleted(SeatId seat, bool discard, int position, CardCode card,
                     PlayResult result) override {
    Line line;
    line << seatLetter(seat) << (discard ? " discard " : " play ") << position << ' ' << index(card)
         << ' ' << resultName(result) << '\n';
    line.appendTo(text_);
  }
  void turnPassed(SeatId seat, PlayResult result) override {
    Line line;
    line << seatLetter(seat) << " pass " << resultName(result) << '\n';
    line.appendTo(text_);
  }

 private:
  std::string& text_;
  int hand_ = 0;
};

void writeScore(std::string& text, char seat, const HandScore& s) {
  Line line;
  line << "score " << seat;
  for (int figure : {s.broughtForward, s.milestones, s.safeties, s.coupFourres, s.tripCompleted,
                     s.delayedAction, s.safeTrip, s.shutOut, s.totalForDeal, s.combinedTotal}) {
    line << ' ' << figure;
  }
  line << '\n';
  line.appendTo(text);
}

// The decisions of the two seats' players.
struct Players {
  ChooseCardFunction user;
  ChooseCardFunction computer;
};

// Plays one hand from the deal to its end: `userSeat` first, the seats alternating.
void playHand(GameState& state, const Players& players) {
  PlayerState* mover = &state.userSeat;
  PlayerState* other = &state.computerSeat;
  PlayResult result;
  do {
    state.chooseCard = mover == &state.userSeat ? players.user : players.computer;
    result = computerTurn(state, *mover, *other);
    std::swap(mover, other);
  } while (!endsHand(result));
}

// Plays one game to 5000 and writes its score and winner lines to `text`.
void playTranscriptGame(GameState& state, const Players& players, std::string& text) {
  startNewGame(state);
  while (true) {
    playHand(state, players);
    writeScore(text, 'U', scoreHand(state.userSeat, state.computerSeat));
    writeScore(text, 'C', scoreHand(state.computerSeat, state.userSeat));
    if (isGameOver(state)) {
      break;
    }
    dealHand(state);
  }
  text += "winner ";
  text += seatLetter(winner(state));
  text += '\n';
}

// The transcript: the games one after another from one random stream started at `seed`.
void writeTranscript(const Options& options, std::uint32_t seed, std::ostream& out) {
  GameState state;
  state.randomSeed = seed;
  std::string text;
  TranscriptWriter transcript(text);
  state.events = &transcript;
  const Players players{chooseCardOf(options.user), chooseCardOf(options.computer)};
  for (long long game = 1; game <= options.games; ++game) {
    transcript.startGame();
    text += "game " + std::to_string(game) + '\n';
    playTranscriptGame(state, players, text);
    out << text;
    text.clear();
  }
}

long long perSecond(double count, double seconds) {
  return seconds > 0 ? static_cast<long long>(count / seconds) : 0;
}

std::string percent(double fraction) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f%%", 100 * fraction);
  return text;
}

void writeSide(std::ostream& out, std::string_view seat, const TournamentSide& side,
               const TournamentResult& result) {
  const Interval interval = winRateInterval(side.gamesWon, result.games);
  char line[200];
  std::snprintf(
      line, sizeof line, "%-9s%-9s%7lld  %6s  %6s-%-6s  %9.1f  %6lld  %6lld  %7lld\n",
      std::string(seat).c_str(), std::string(opponentName(side.player)).c_str(), side.gamesWon,
      percent(static_cast<double>(side.gamesWon) / static_cast<double>(result.games)).c_str(),
      percent(interval.low).c_str(), percent(interval.high).c_str(),
      static_cast<double>(side.points) / static_cast<double>(result.hands), side.trips,
      side.coupFourres, side.stopped);
  out << line;
}

int defaultJobs() {
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace

std::string_view simulationUsage() {
  return "usage: tolva --simulate [--seed N] [--games K] [--user P] [--computer P] [--jobs N]\n"
         "                        [--transcript]\n"
         "  --seed N      start the random generator at N (decimal or 0x-hex, 32 bits)\n"
         "  --games K     play K whole games to 5000 points (default 1)\n"
         "  --user P      the player on the user's seat: classic (default) or expert\n"
         "  --computer P  the player on the computer's seat: classic (default) or expert\n"
         "  --jobs N      play N games at a time (default: one per core); the figures stay the "
         "same\n"
         "  --transcript  print every deal, play and score instead of a summary; the games then\n"
         "                follow one another from one random stream\n";
}

int runSimulation(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
  std::string complaint;
  std::optional<Options> options = parseOptions(args, complaint);
  if (!options) {
    err << complaint << '\n' << simulationUsage();
    return 2;
  }
  if (options->help) {
    out << simulationUsage();
    return 0;
  }
  std::uint32_t seed = 0;
  if (options->seed) {
    seed = *options->seed;
  } else {
    GameState clock;
    seedRandom(clock);
    seed = clock.randomSeed;
  }
  if (options->transcript) {
    writeTranscript(*options, seed, out);
    return 0;
  }

  const int jobs = options->jobs > 0 ? options->jobs : defaultJobs();
  auto start = std::chrono::steady_clock::now();
  std::clock_t processorStart = std::clock();
  const TournamentResult result =
      playTournament(seed, options->games, options->user, options->computer, jobs);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  double processorSeconds =
      static_cast<double>(std::clock() - processorStart) / static_cast<double>(CLOCKS_PER_SEC);

  auto hands = static_cast<double>(result.hands);
  out << "games: " << result.games << ", hands: " << result.hands
      << ", blocked hands: " << result.blockedHands << '\n'
      << "seat     player      wins  rate    95% interval   points/hand   trips  coups  stopped\n";
  writeSide(out, "user", result.user, result);
  writeSide(out, "computer", result.computer, result);
  out << "hands per second: " << perSecond(hands, seconds) << " elapsed, "
      << perSecond(hands, processorSeconds) << " of processor time, " << jobs << " jobs\n";
  return 0;
}

}  // namespace tolva

#include "game/simulate_tournament.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/scoring.h"
#include "engine/turn.h"

namespace tolva {

namespace {

void countHand(TournamentSide& side, const PlayerState& seat, const HandScore& score) {
  side.points += score.totalForDeal;
  side.trips += seat.mileage == tripLength ? 1 : 0;
  side.coupFourres += seat.coupFourrePoints / 300;
  side.stopped += seat.battlePile.topIs(CardCode::Roll) ? 0 : 1;
}

void addSide(TournamentSide& sum, const TournamentSide& game) {
  sum.gamesWon += game.gamesWon;
  sum.points += game.points;
  sum.trips += game.trips;
  sum.coupFourres += game.coupFourres;
  sum.stopped += game.stopped;
}

void addGame(GameResult& sum, const GameResult& game) {
  sum.hands += game.hands;
  sum.blockedHands += game.blockedHands;
  addSide(sum.user, game.user);
  addSide(sum.computer, game.computer);
}

}  // namespace

GameResult playOneGame(std::uint32_t seed, OpponentKind userPlayer, OpponentKind computerPlayer) {
  GameState state;
  state.randomSeed = seed;
  const ChooseCardFunction userChoice = chooseCardOf(userPlayer);
  const ChooseCardFunction computerChoice = chooseCardOf(computerPlayer);
  GameResult result;
  startNewGame(state);
  while (true) {
    PlayerState* mover = &state.userSeat;
    PlayerState* other = &state.computerSeat;
    PlayResult played;
    do {
      state.chooseCard = mover == &state.userSeat ? userChoice : computerChoice;
      played = computerTurn(state, *mover, *other);
      std::swap(mover, other);
    } while (!endsHand(played));
    result.hands += 1;
    result.blockedHands += played == PlayResult::Blocked ? 1 : 0;
    countHand(result.user, state.userSeat, scoreHand(state.userSeat, state.computerSeat));
    countHand(result.computer, state.computerSeat, scoreHand(state.computerSeat, state.userSeat));
    if (isGameOver(state)) {
      break;
    }
    dealHand(state);
  }
  (winner(state) == SeatId::User ? result.user : result.computer).gamesWon = 1;
  return result;
}

std::uint32_t gameSeed(std::uint32_t seed, long long game) {
  std::uint64_t z = (std::uint64_t{seed} << 32) + static_cast<std::uint64_t>(game);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<std::uint32_t>(z ^ (z >> 31));
}

namespace {

// The games of a run, shared out among the threads: each takes the next game number until none is
// left (or the run is stopped) and adds its games up in a sum of its own. Every figure is a whole
// number, so the order of the additions does not matter and any number of threads gives the same
// totals; no list of games is kept, so a run of any length needs the same memory.
class TournamentRun {
 public:
  TournamentRun(std::uint32_t seed, long long games, OpponentKind user, OpponentKind computer,
                const TournamentWatch& watch)
      : seed_(seed), games_(games), user_(user), computer_(computer), watch_(watch) {}

  void play(GameResult& sum, bool watched) {
    while (watch_.stopRequested == nullptr || !watch_.stopRequested()) {
      const long long game = nextGame_++;
      if (game >= games_) {
        return;
      }
      const GameResult result = playOneGame(gameSeed(seed_, game + 1), user_, computer_);
      addGame(sum, result);
      const long long userWins = userWins_ += result.user.gamesWon;
      const long long finished = ++finished_;
      if (watched && watch_.gameFinished) {
        watch_.gameFinished(finished, userWins);
      }
    }
  }

 private:
  std::uint32_t seed_;
  long long games_;
  OpponentKind user_;
  OpponentKind computer_;
  const TournamentWatch& watch_;
  std::atomic<long long> nextGame_{0};
  std::atomic<long long> finished_{0};
  std::atomic<long long> userWins_{0};
};

// Starts up to `count` threads playing `run`, each into its own sum; a thread the system cannot
// start (no memory for its stack, too many threads) leaves the games to those that did start.
std::vector<std::thread> startHelpers(TournamentRun& run, std::vector<GameResult>& sums,
                                      std::size_t count) {
  std::vector<std::thread> helpers;
  helpers.reserve(count);
  for (std::size_t t = 1; t <= count; ++t) {
    try {
      helpers.emplace_back([&run, &sum = sums[t]] { run.play(sum, false); });
    } catch (const std::system_error&) {
      break;
    }
  }
  return helpers;
}

}  // namespace

TournamentResult playTournament(std::uint32_t seed, long long games, OpponentKind userPlayer,
                                OpponentKind computerPlayer, int jobs,
                                const TournamentWatch& watch) {
  const int threads = static_cast<int>(std::clamp<long long>(jobs, 1, games));
  std::vector<GameResult> sums(static_cast<std::size_t>(threads));
  TournamentRun run(seed, games, userPlayer, computerPlayer, watch);
  std::vector<std::thread> helpers = startHelpers(run, sums, sums.size() - 1);
  run.play(sums[0], true);
  for (std::thread& helper : helpers) {
    helper.join();
  }

  GameResult all;
  long long played = 0;
  for (const GameResult& sum : sums) {
    addGame(all, sum);
    played += sum.user.gamesWon + sum.computer.gamesWon;
  }
  TournamentResult total;
  total.games = played;
  total.jobs = static_cast<int>(helpers.size()) + 1;
  total.hands = all.hands;
  total.blockedHands = all.blockedHands;
  total.user = all.user;
  total.computer = all.computer;
  total.user.player = userPlayer;
  total.computer.player = computerPlayer;
  return total;
}

Interval winRateInterval(long long wins, long long games) {
  if (games <= 0) {
    return {0, 1};
  }
  constexpr double z = 1.959963984540054;
  const auto n = static_cast<double>(games);
  const double p = static_cast<double>(wins) / n;
  const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
  const double half = z / (1 + z * z / n) * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n));
  return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

}  // namespace tolva

#include "game/simulate_tournament.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/scoring.h"
#include "engine/turn.h"

namespace tolva {

namespace {

struct GameResult {
  long long hands = 0;
  long long blockedHands = 0;
  TournamentSide user;
  TournamentSide computer;
};

void countHand(TournamentSide& side, const PlayerState& seat, const HandScore& score) {
  side.points += score.totalForDeal;
  side.trips += seat.mileage == tripLength ? 1 : 0;
  side.coupFourres += seat.coupFourrePoints / 300;
  side.stopped += seat.battlePile.topIs(CardCode::Roll) ? 0 : 1;
}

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

void addSide(TournamentSide& sum, const TournamentSide& game) {
  sum.gamesWon += game.gamesWon;
  sum.points += game.points;
  sum.trips += game.trips;
  sum.coupFourres += game.coupFourres;
  sum.stopped += game.stopped;
}

}  // namespace

std::uint32_t gameSeed(std::uint32_t seed, long long game) {
  std::uint64_t z = (std::uint64_t{seed} << 32) + static_cast<std::uint64_t>(game);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<std::uint32_t>(z ^ (z >> 31));
}

TournamentResult playTournament(std::uint32_t seed, long long games, OpponentKind userPlayer,
                                OpponentKind computerPlayer, int jobs) {
  // Each thread takes the next game number until none is left; every game keeps its own result,
  // and the results are added up in game order afterwards.
  std::vector<GameResult> results(static_cast<std::size_t>(games));
  std::atomic<long long> nextGame{0};
  auto player = [&] {
    for (long long game = nextGame++; game < games; game = nextGame++) {
      results[static_cast<std::size_t>(game)] =
          playOneGame(gameSeed(seed, game + 1), userPlayer, computerPlayer);
    }
  };
  const int threads = static_cast<int>(std::clamp<long long>(jobs, 1, games));
  std::vector<std::thread> helpers;
  for (int t = 1; t < threads; ++t) {
    helpers.emplace_back(player);
  }
  player();
  for (std::thread& helper : helpers) {
    helper.join();
  }

  TournamentResult total;
  total.games = games;
  total.user.player = userPlayer;
  total.computer.player = computerPlayer;
  for (const GameResult& game : results) {
    total.hands += game.hands;
    total.blockedHands += game.blockedHands;
    addSide(total.user, game.user);
    addSide(total.computer, game.computer);
  }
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

// One whole computer-against-computer hand: the deal, then both seats played by `chooseCard`
// through `computerTurn` until the hand ends, then the scoring. items/s is hands per second.

#include <benchmark/benchmark.h>

#include "engine/scoring.h"
#include "engine/state.h"
#include "engine/turn.h"
#include "opponent/choose_card.h"

namespace {

void BM_WholeHand(benchmark::State& bench) {
  tolva::GameState state;
  state.randomSeed = 1;
  state.chooseCard = tolva::chooseCard;
  tolva::startNewGame(state);
  for (auto _ : bench) {
    tolva::dealHand(state);
    tolva::PlayerState* mover = &state.userSeat;
    tolva::PlayerState* other = &state.computerSeat;
    while (!tolva::endsHand(tolva::computerTurn(state, *mover, *other))) {
      std::swap(mover, other);
    }
    benchmark::DoNotOptimize(tolva::scoreHand(state.userSeat, state.computerSeat));
    benchmark::DoNotOptimize(tolva::scoreHand(state.computerSeat, state.userSeat));
    if (tolva::isGameOver(state)) {
      state.userSeat.total = state.computerSeat.total = 0;
    }
  }
  bench.SetItemsProcessed(bench.iterations());
}
BENCHMARK(BM_WholeHand)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

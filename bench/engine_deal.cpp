// Shuffle and deal: `shuffleDeck` alone and a whole `dealHand` (shuffle, 13 draws).

#include <benchmark/benchmark.h>

#include "engine/state.h"
#include "engine/turn.h"

namespace {

void BM_ShuffleDeck(benchmark::State& bench) {
  tolva::GameState state;
  // The seed is set once, before the loop, so the whole run follows one repeatable sequence.
  state.randomSeed = 1;
  for (auto _ : bench) {
    // Emptying the pile before every shuffle makes each iteration start from the same empty pile,
    // not the last iteration's deck.
    state.drawPile.clear();
    tolva::shuffleDeck(state);
    benchmark::DoNotOptimize(state.drawPile);
  }
}
BENCHMARK(BM_ShuffleDeck);

void BM_DealHand(benchmark::State& bench) {
  tolva::GameState state;
  state.randomSeed = 1;
  for (auto _ : bench) {
    tolva::dealHand(state);
    // Marking the hand as used keeps the deal from being dropped as dead work.
    benchmark::DoNotOptimize(state.userSeat.hand);
  }
}
BENCHMARK(BM_DealHand);

}  // namespace

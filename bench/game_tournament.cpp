// The tournament on one thread and on two: 32 games of the Expert against the classic player
// (enough that the games' different lengths even out between the threads). The parallel
// speed-up is the ratio of the two real times, measured in the same run.

#include <benchmark/benchmark.h>

#include "game/simulate_tournament.h"

namespace {

constexpr int Games = 32;

void BM_Tournament(benchmark::State& bench) {
  const int jobs = static_cast<int>(bench.range(0));
  for (auto _ : bench) {
    benchmark::DoNotOptimize(tolva::playTournament(11, Games, tolva::OpponentKind::Expert,
                                                   tolva::OpponentKind::Classic, jobs));
  }
  bench.SetItemsProcessed(bench.iterations() * Games);
}
BENCHMARK(BM_Tournament)
    ->ArgName("jobs")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(2);

}  // namespace

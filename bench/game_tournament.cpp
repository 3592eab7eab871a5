// The tournament on one thread and on two: 8 games of the Expert against the classic player.
// The parallel speed-up is the ratio of the two real times, measured in the same run.

#include <benchmark/benchmark.h>

#include "game/simulate_tournament.h"

namespace {

void BM_Tournament(benchmark::State& bench) {
  const int jobs = static_cast<int>(bench.range(0));
  for (auto _ : bench) {
    benchmark::DoNotOptimize(tolva::playTournament(11, 8, tolva::OpponentKind::Expert,
                                                   tolva::OpponentKind::Classic, jobs));
  }
  bench.SetItemsProcessed(bench.iterations() * 8);
}
BENCHMARK(BM_Tournament)
    ->ArgName("jobs")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(3);

}  // namespace

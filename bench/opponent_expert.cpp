// The Expert's decision time over every position of a few recorded computer-against-computer
// hands. `BM_ExpertDecision` times each position once per round and reports the median and the
// worst decision in milliseconds (counters median_ms and worst_ms), and the same in processor
// time of the deciding thread (median_cpu_ms and worst_cpu_ms), which other programs on a shared
// machine do not stretch; `BM_ExpertOverPositions` and
// `BM_ClassicOverPositions` give the mean time per decision of both players on the same positions,
// so their ratio is measured in the same run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

#include "bench/recorded_positions.h"
#include "engine/state.h"
#include "opponent/choose_card.h"
#include "opponent/expert.h"

namespace {

using tolva::GameState;
using tolva::PlayerState;

using tolva::bench::recordPositions;
using tolva::bench::Snapshot;

const std::vector<Snapshot>& positions() {
  static const std::vector<Snapshot> all = recordPositions(2026, 12);
  return all;
}

tolva::CardChoice decide(tolva::ChooseCardFunction player, const Snapshot& snapshot) {
  GameState state = snapshot.state;
  PlayerState& me = snapshot.userMoves ? state.userSeat : state.computerSeat;
  PlayerState& opponent = snapshot.userMoves ? state.computerSeat : state.userSeat;
  return player(state, me, opponent);
}

// The processor time of the calling thread, in milliseconds.
double threadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void BM_ExpertDecision(benchmark::State& bench) {
  std::vector<double> milliseconds;
  std::vector<double> processorMilliseconds;
  for (auto _ : bench) {
    for (const Snapshot& snapshot : positions()) {
      const auto start = std::chrono::steady_clock::now();
      const double processorStart = threadMilliseconds();
      benchmark::DoNotOptimize(decide(tolva::expertChooseCard, snapshot));
      processorMilliseconds.push_back(threadMilliseconds() - processorStart);
      milliseconds.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count());
    }
  }
  std::sort(milliseconds.begin(), milliseconds.end());
  std::sort(processorMilliseconds.begin(), processorMilliseconds.end());
  bench.counters["positions"] = static_cast<double>(positions().size());
  bench.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
  bench.counters["worst_ms"] = milliseconds.back();
  bench.counters["median_cpu_ms"] = processorMilliseconds[processorMilliseconds.size() / 2];
  bench.counters["worst_cpu_ms"] = processorMilliseconds.back();
}
BENCHMARK(BM_ExpertDecision)->Unit(benchmark::kMillisecond)->Iterations(3);

void overPositions(benchmark::State& bench, tolva::ChooseCardFunction player) {
  std::size_t next = 0;
  for (auto _ : bench) {
    benchmark::DoNotOptimize(decide(player, positions()[next]));
    next = (next + 1) % positions().size();
  }
  bench.SetItemsProcessed(bench.iterations());
}
void BM_ExpertOverPositions(benchmark::State& bench) {
  overPositions(bench, tolva::expertChooseCard);
}
void BM_ClassicOverPositions(benchmark::State& bench) {
  overPositions(bench, tolva::chooseCard);
}
BENCHMARK(BM_ExpertOverPositions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClassicOverPositions)->Unit(benchmark::kMicrosecond);

}  // namespace

// The simulation's cost a hand, with its transcript, beside shuffle-and-deal alone in the same
// run (the machine is shared, so only the ratio between the two is steady). `time/hand` is the
// processor time of one whole hand: the deal, both seats' decisions, the scoring and the
// transcript's lines.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <sstream>
#include <string>

#include "engine/state.h"
#include "engine/turn.h"
#include "game/command_options.h"
#include "game/simulate.h"

namespace {

void BM_ShuffleAndDeal(benchmark::State& bench) {
  tolva::GameState state;
  state.randomSeed = 1;
  for (auto _ : bench) {
    tolva::dealHand(state);
    benchmark::DoNotOptimize(state.userSeat.hand);
  }
  bench.counters["time/hand"] =
      benchmark::Counter(static_cast<double>(bench.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ShuffleAndDeal);

void BM_HandWithTranscript(benchmark::State& bench) {
  constexpr std::array<const char*, 7> argv = {"tolva",   "--simulate", "--seed",      "1989",
                                               "--games", "20",         "--transcript"};
  const tolva::CommandLine line(static_cast<int>(argv.size()), argv.data(),
                                tolva::programOptions());
  long long hands = 0;
  for (auto _ : bench) {
    std::ostringstream out;
    std::ostringstream err;
    tolva::runSimulation(line, out, err);
    const std::string text = out.str();
    bench.PauseTiming();
    for (std::size_t at = text.find("\nhand "); at != std::string::npos;
         at = text.find("\nhand ", at + 1)) {
      ++hands;
    }
    bench.ResumeTiming();
  }
  bench.counters["time/hand"] = benchmark::Counter(
      static_cast<double>(hands), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HandWithTranscript)->Unit(benchmark::kMillisecond);

}  // namespace

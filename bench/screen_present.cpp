// Presenting a frame: the visual page converted from planes to ARGB pixels, against a plain copy
// of the same ARGB frame. The conversion should cost at most four such copies.

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "screen/display_memory.h"
#include "screen/ega_palette.h"

namespace tolva {
namespace {

void fillWithNoise(DisplayMemory& memory) {
  std::mt19937 random(1);
  for (auto& plane : memory.planes) {
    for (auto& byte : plane) {
      byte = static_cast<std::uint8_t>(random());
    }
  }
}

void BM_PageToArgb(benchmark::State& state) {
  DisplayMemory& memory = displayMemory();
  fillWithNoise(memory);
  std::vector<std::uint32_t> pixels(PagePixelCount);
  for (auto _ : state) {
    pageToArgb(memory, 0, pixels);
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * PagePixelCount * 4);
}
BENCHMARK(BM_PageToArgb);

void BM_CopyArgbFrame(benchmark::State& state) {
  std::vector<std::uint32_t> source(PagePixelCount, 0xFF5555FF);
  std::vector<std::uint32_t> target(PagePixelCount);
  for (auto _ : state) {
    std::memcpy(target.data(), source.data(), PagePixelCount * sizeof(std::uint32_t));
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * PagePixelCount * 4);
}
BENCHMARK(BM_CopyArgbFrame);

}  // namespace
}  // namespace tolva

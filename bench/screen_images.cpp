// Saving and putting back half the screen (640 x 175), as a window over the whole table does.

#include <benchmark/benchmark.h>

#include "screen/display_memory.h"
#include "screen/drawing.h"
#include "screen/screen_image.h"

namespace tolva {
namespace {

// Rows 0 to 174 are the 175 rows of every image below.
constexpr int HalfScreenBottom = 174;

// Each byte is the previous one times 13 plus 7, modulo 256 (0x5A gives 153), so the saved images
// hold varied bytes, not one constant.
void fillScreen() {
  std::uint8_t value = 0x5A;
  for (auto& plane : displayMemory().planes) {
    for (auto& byte : plane)
      byte = value = static_cast<std::uint8_t>(value * 13 + 7);
  }
}

// x1 = 0 takes the whole-byte path; x1 = 3 shifts every byte.
void SaveHalfScreen(benchmark::State& state) {
  fillScreen();
  const int x1 = static_cast<int>(state.range(0));
  // For x1 = 0 this gives 0 to 639, 640 columns; for x1 = 3 it gives 3 to 634, 632 columns, inside
  // the 640-column screen.
  const int x2 = x1 + 639 - 8 * (x1 != 0 ? 1 : 0);
  // The image is allocated once, outside the loop, so only the save is timed.
  ScreenImage image(x1, 0, x2, HalfScreenBottom);
  for (auto _ : state) {
    saveScreenImage(x1, 0, x2, HalfScreenBottom, image.bytes());
    benchmark::DoNotOptimize(image.bytes().data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(image.bytes().size()));
}
BENCHMARK(SaveHalfScreen)->Arg(0)->Arg(3);

void PutHalfScreen(benchmark::State& state) {
  fillScreen();
  const int x = static_cast<int>(state.range(0));
  const auto mode = static_cast<std::uint8_t>(state.range(1));
  // At x = 3 the 632-column image ends at column 634, inside the screen.
  const int width = x == 0 ? 640 : 632;
  ScreenImage image(0, 0, width - 1, HalfScreenBottom);
  // The top half is saved once and then put into rows 175 onward, so the source rows and the
  // target rows never overlap.
  saveScreenImage(0, 0, width - 1, HalfScreenBottom, image.bytes());
  for (auto _ : state) {
    putScreenImage(x, 175, image.bytes(), mode);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(image.bytes().size()));
}
BENCHMARK(PutHalfScreen)
    ->Args({0, PutCopy})
    ->Args({3, PutCopy})
    ->Args({0, PutInverted})
    ->Args({3, PutInverted});

}  // namespace
}  // namespace tolva

/*
 * Checks that a display page converted to 32-bit pixels matches EgaPalette. One test covers the
 * whole-page call on both pages. The other covers the row-range call, which writes red, green,
 * blue and alpha bytes into rows [FirstRow, EndRow) of page 1 while every other row keeps its
 * sentinel. Both tests fill the planes from a seeded generator, so every colour index appears and
 * any failure repeats.
 */
#include "screen/ega_palette.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "screen/display_memory.h"

namespace tolva {
namespace {

TEST(PageToArgbTest, EveryPixelOfEitherPageInItsPaletteColour) {
  auto memory = std::make_unique<DisplayMemory>();
  std::mt19937 random(3);
  for (auto& plane : memory->planes) {
    for (auto& byte : plane) {
      byte = static_cast<std::uint8_t>(random());
    }
  }
  // One value per pixel, row-major: pixel (x, y) sits at y * ScreenWidth + x.
  std::vector<std::uint32_t> pixels(PagePixelCount);
  for (const int page : {0, 1}) {
    pageToArgb(*memory, page, pixels);
    int wrong = 0;
    for (int y = 0; y < ScreenHeight; ++y) {
      for (int x = 0; x < ScreenWidth; ++x) {
        wrong += pixels[static_cast<std::size_t>(y) * ScreenWidth + static_cast<std::size_t>(x)] !=
                 EgaPalette[static_cast<std::size_t>(memory->pixel(page, x, y))];
      }
    }
    EXPECT_EQ(wrong, 0) << "page " << page;
  }
}

// A canvas's image data: red, green, blue, alpha bytes in memory, for the rows asked only.
TEST(PageToArgbTest, RowsInCanvasByteOrderLeaveTheOtherRowsAlone) {
  auto memory = std::make_unique<DisplayMemory>();
  std::mt19937 random(5);
  for (auto& plane : memory->planes) {
    for (auto& byte : plane) {
      byte = static_cast<std::uint8_t>(random());
    }
  }
  constexpr int FirstRow = 101;
  constexpr int EndRow = 180;
  // Sentinel for the rows outside the range; a row written by mistake no longer holds it.
  constexpr std::uint32_t Untouched = 0x12345678;
  std::vector<std::uint32_t> pixels(PagePixelCount, Untouched);
  pageRowsToPixels(*memory, 1, FirstRow, EndRow, PixelOrder::RgbaBytes, pixels);
  int wrong = 0;
  for (int y = 0; y < ScreenHeight; ++y) {
    for (int x = 0; x < ScreenWidth; ++x) {
      const std::uint32_t pixel =
          pixels[static_cast<std::size_t>(y) * ScreenWidth + static_cast<std::size_t>(x)];
      if (y < FirstRow || y >= EndRow) {
        wrong += pixel != Untouched;
        continue;
      }
      const std::uint32_t argb = EgaPalette[static_cast<std::size_t>(memory->pixel(1, x, y))];
      // Expected memory order: red from bits 16..23, then green, then blue, then alpha from the
      // top byte. memcmp checks that byte layout whatever the host's byte order.
      const std::array<std::uint8_t, 4> bytes = {
          static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
          static_cast<std::uint8_t>(argb), static_cast<std::uint8_t>(argb >> 24)};
      wrong += std::memcmp(&pixel, bytes.data(), 4) != 0;
    }
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace tolva

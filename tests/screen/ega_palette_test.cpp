#include "screen/ega_palette.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tolva

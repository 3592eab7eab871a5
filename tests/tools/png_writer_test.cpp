// The icons' PNG encoder, checked by decoding its files with SDL2_image (libpng checks every
// chunk's CRC and the deflate stream's checksum on the way).

#include "tools/icongen/png_writer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tolva::icon {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Loads the PNG from memory (the 1 makes SDL close the RWops) and converts it to ARGB8888, so each
// pixel reads as one 32-bit value laid out like argb(). A null result means loading or conversion
// failed, and the caller reports IMG_GetError.
SurfacePtr decode(const std::vector<std::uint8_t>& png) {
  SDL_Surface* loaded =
      IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
  if (loaded == nullptr) {
    return {nullptr, &SDL_FreeSurface};
  }
  SurfacePtr image(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0), &SDL_FreeSurface);
  SDL_FreeSurface(loaded);
  return image;
}

// Every palette index gets a colour of its own; index 0 is clear.
std::vector<PaletteEntry> testPalette() {
  std::vector<PaletteEntry> palette;
  palette.reserve(256);
  for (int i = 0; i < 256; ++i) {
    // Red equals the index, so all 256 colours differ; blue is i * 7 modulo 256, so index 40 gives
    // 24.
    palette.push_back({static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                       static_cast<std::uint8_t>(i * 7),
                       static_cast<std::uint8_t>(i == 0 ? 0 : 255)});
  }
  return palette;
}

// Packs an entry the same way as the decoded ARGB8888 pixels, with alpha in the top byte.
std::uint32_t argb(const PaletteEntry& entry) {
  return std::uint32_t{entry.alpha} << 24 | std::uint32_t{entry.red} << 16 |
         std::uint32_t{entry.green} << 8 | entry.blue;
}

struct ImageCase {
  std::string name;
  int width;
  int height;
  std::function<std::uint8_t(int x, int y)> pixel;
};

class PngWriterTest : public testing::TestWithParam<ImageCase> {};

TEST_P(PngWriterTest, DecodesToTheSamePixels) {
  const ImageCase& image = GetParam();
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      pixels.push_back(image.pixel(x, y));
    }
  }
  const std::vector<PaletteEntry> palette = testPalette();
  const SurfacePtr decoded = decode(encodePng(image.width, image.height, pixels, palette));
  ASSERT_NE(decoded, nullptr) << IMG_GetError();
  ASSERT_EQ(decoded->w, image.width);
  ASSERT_EQ(decoded->h, image.height);
  // pitch is in bytes and may include row padding, so the row stride is counted in 32-bit pixels.
  const int stride = decoded->pitch / 4;
  const auto* argbPixels = static_cast<const std::uint32_t*>(decoded->pixels);
  int wrong = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint32_t want = argb(palette[pixels[y * image.width + x]]);
      const std::uint32_t got = argbPixels[y * stride + x];
      // A clear pixel's colour does not matter.
      if (got != want && !(want >> 24 == 0 && got >> 24 == 0) && wrong++ < 5) {
        ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << got << " != " << want;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

// Mixes x and y by multiplication, xor and a shift so neighbouring pixels get unrelated values,
// then keeps bits 15 to 22 as the palette index.
std::uint8_t noise(int x, int y) {
  std::uint32_t h =
      static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  return static_cast<std::uint8_t>(h >> 15);
}

// The last argument names each instance after its ImageCase, for example
// Images/PngWriterTest.DecodesToTheSamePixels/Noise.
INSTANTIATE_TEST_SUITE_P(
    Images, PngWriterTest,
    testing::Values(ImageCase{"OnePixel", 1, 1, [](int, int) { return std::uint8_t{5}; }},
                    ImageCase{"ClearAroundAShape", 16, 16,
                              [](int x, int y) {
                                // Index 2 inside a disc of squared radius below 30 around (8, 8),
                                // and clear index 0 elsewhere.
                                return std::uint8_t((x - 8) * (x - 8) + (y - 8) * (y - 8) < 30 ? 2
                                                                                               : 0);
                              }},
                    // Every byte value, so both lengths of literal codes, and nothing to match.
                    ImageCase{"Noise", 97, 61, noise},
                    // Runs much longer than one match.
                    ImageCase{"OneColour", 700, 3, [](int, int) { return std::uint8_t{9}; }},
                    // A pixel-art icon scaled up four times, larger than deflate's 32 KB window.
                    ImageCase{"ScaledUpBlocks", 256, 256,
                              [](int x, int y) { return noise(x / 16, y / 16) % 17; }}),
    [](const testing::TestParamInfo<ImageCase>& info) { return info.param.name; });

TEST(ZlibCompressTest, CompressesRepeatsWell) {
  // 65,792 identical bytes must come out under 1000 bytes. Literals alone cannot do that, since
  // even one-bit codes would take 8,224 bytes.
  const std::vector<std::uint8_t> rows(std::size_t{256} * 257, 3);
  EXPECT_LT(zlibCompress(rows).size(), 1000u);
}

}  // namespace
}  // namespace tolva::icon

#pragma once
// A small PNG encoder for the icons, so that building the game needs no image library: 8-bit
// palette images with per-entry transparency, compressed with deflate's fixed codes.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace tolva::icon {

struct PaletteEntry {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  std::uint8_t alpha = 255;
};

// The whole PNG file of a width x height image whose pixels (row-major) index `palette`.
std::vector<std::uint8_t> encodePng(int width, int height, std::span<const std::uint8_t> pixels,
                                    std::span<const PaletteEntry> palette);

// A zlib stream of `data` (deflate with the fixed codes), as PNG's image data.
std::vector<std::uint8_t> zlibCompress(std::span<const std::uint8_t> data);

}  // namespace tolva::icon

#pragma once
// PNG files for the tests and the developer tools (the program itself writes none): pixels as
// 32-bit ARGB or 24-bit RGB, and either page of display memory in the EGA palette; and PNG files
// read back as 32-bit ARGB.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace tolva {

// `pixels` holds `height` rows of `width` 0xAARRGGBB values.
bool saveArgbPng(std::span<const std::uint32_t> pixels, int width, int height,
                 const std::filesystem::path& path);
// `pixels` holds `height` rows of `width` red, green, blue byte triples.
bool saveRgbPng(std::span<const std::uint8_t> pixels, int width, int height,
                const std::filesystem::path& path);
// Writes page 0 or 1 of display memory as a 640 x 350 PNG in the EGA palette.
bool savePagePng(int page, const std::filesystem::path& path);
struct ArgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // `height` rows of `width` 0xAARRGGBB values
};

// Reads a PNG file; nothing when it cannot be read.
std::optional<ArgbImage> loadArgbPng(const std::filesystem::path& path);
// Why the last save or load failed.
const char* pngError();

}  // namespace tolva

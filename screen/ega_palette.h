#pragma once
// The 16 EGA colours and the conversion of a planar display page into 32-bit pixels, shared by
// the window's presentation, PNG dumps and the benchmark.

#include <array>
#include <cstdint>
#include <span>

#include "screen/display_memory.h"

namespace tolva {

// 0xAARRGGBB (SDL's ARGB8888), opaque.
inline constexpr std::array<std::uint32_t, 16> EgaPalette = {
    0xFF000000, 0xFF0000AA, 0xFF00AA00, 0xFF00AAAA, 0xFFAA0000, 0xFFAA00AA, 0xFFAA5500, 0xFFAAAAAA,
    0xFF555555, 0xFF5555FF, 0xFF55FF55, 0xFF55FFFF, 0xFFFF5555, 0xFFFF55FF, 0xFFFFFF55, 0xFFFFFFFF,
};

inline constexpr int PagePixelCount = ScreenWidth * ScreenHeight;

// How a pixel's 32 bits hold its colour: Argb, the words of EgaPalette; RgbaBytes, the bytes red,
// green, blue, alpha in memory (a browser canvas's image data) on a little-endian machine.
enum class PixelOrder : std::uint8_t { Argb, RgbaBytes };

// Writes page `page` as ScreenWidth x ScreenHeight ARGB8888 pixels, rows top to bottom;
// `pixels` holds at least PagePixelCount values.
void pageToArgb(const DisplayMemory& memory, int page, std::span<std::uint32_t> pixels);

// Writes rows [firstRow, endRow) of page `page` in `order` to their place in `pixels`, laid out as
// the whole page; the other rows stay as they were.
void pageRowsToPixels(const DisplayMemory& memory, int page, int firstRow, int endRow,
                      PixelOrder order, std::span<std::uint32_t> pixels);

}  // namespace tolva

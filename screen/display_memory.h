#pragma once
// The EGA display memory that every drawing of the program writes: four bit planes, each holding
// two pages of 350 rows x 80 bytes. Plane k holds bit k of each pixel's colour number; bit 7 of a
// byte is its leftmost pixel. Page 1 starts 0x8000 bytes after page 0 within each plane.

#include <array>
#include <cstddef>
#include <cstdint>

namespace tolva {

inline constexpr int ScreenWidth = 640;
inline constexpr int ScreenHeight = 350;
inline constexpr int PlaneRowBytes = 80;
inline constexpr int PlaneCount = 4;
inline constexpr int PageCount = 2;
inline constexpr std::size_t PageOffset = 0x8000;
inline constexpr std::size_t PlaneBytes = 0x10000;

struct DisplayMemory {
  std::array<std::array<std::uint8_t, PlaneBytes>, PlaneCount> planes{};
  int visualPage = 0;
  // Bumped by every write to a page; the backends present the visual page only when it moved.
  std::uint64_t generation = 0;

  // The byte of plane `plane` at row y, byte column `column` of `page`.
  std::uint8_t& at(int page, int plane, int y, int column) {
    return planes[static_cast<std::size_t>(plane)][(page != 0 ? PageOffset : 0) +
                                                   static_cast<std::size_t>(y) * PlaneRowBytes +
                                                   static_cast<std::size_t>(column)];
  }
  std::uint8_t at(int page, int plane, int y, int column) const {
    return planes[static_cast<std::size_t>(plane)][(page != 0 ? PageOffset : 0) +
                                                   static_cast<std::size_t>(y) * PlaneRowBytes +
                                                   static_cast<std::size_t>(column)];
  }
  // Colour number 0-15 of one pixel.
  int pixel(int page, int x, int y) const {
    const int bit = 7 - (x & 7);
    int colour = 0;
    for (int k = 0; k < PlaneCount; ++k) {
      colour |= ((at(page, k, y, x >> 3) >> bit) & 1) << k;
    }
    return colour;
  }
  void touch() { ++generation; }
};

// The one display of the program.
DisplayMemory& displayMemory();

}  // namespace tolva

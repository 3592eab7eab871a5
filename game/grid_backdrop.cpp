/*
 * Fills the rectangle with a fixed eight-byte pattern in colour 7, then outlines it in the same
 * colour, which stays current afterwards.
 */
#include "game/grid_backdrop.h"

#include <array>
#include <cstdint>

#include "screen/graphics.h"

namespace tolva {

namespace {

constexpr std::array<std::uint8_t, 8> GridPattern = {0xFF, 0x88, 0x88, 0x88,
                                                     0xFF, 0x88, 0x88, 0x88};

}  // namespace

void drawGridBackdrop(const Rect& r) {
  SetFillPattern(GridPattern, 7);
  Bar(r.x1, r.y1, r.x2, r.y2);
  SetColor(7);
  Rectangle(r.x1, r.y1, r.x2, r.y2);
}

}  // namespace tolva

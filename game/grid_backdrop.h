#pragma once
// The light grey grid that the score sheet, the autoplay notice and the view of the cards
// remaining lay behind their panels.

#include "screen/box_effects.h"

namespace tolva {

// Fills `r` with the grid in colour 7 and outlines it; leaves the current colour at 7.
void drawGridBackdrop(const Rect& r);

}  // namespace tolva

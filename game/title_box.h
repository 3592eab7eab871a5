#pragma once
// The title box: the game's name in green relief letters over a credit line and the version.

#include "ui/window_stack.h"

namespace tolva {

// Opens the box with its corner at (x, y) and draws it; the box stays open as the top window.
// The two text lines use whatever bitmap font is current.
Window& drawTitleBox(int x, int y);

}  // namespace tolva

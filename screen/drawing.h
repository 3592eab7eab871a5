#pragma once
// Direct drawing on display memory: the drawing page, drawMode, pixels, lines and pictures.
// Nothing here clips; callers keep every pixel on the 640 x 350 screen.

#include <cstdint>

#include "screen/picture.h"

namespace tolva {

enum DrawModeValue : std::uint16_t {
  DrawReplace = 0x00,
  DrawAnd = 0x08,
  DrawOr = 0x10,
  DrawXor = 0x18,
};

// Replace, and, or, exclusive-or: how written pixels combine with the screen.
extern std::uint16_t drawMode;

// 0 draws on page 0, anything else on page 1 (also the graphics layer's active page).
void selectDrawingPage(int page);
int drawingPage();

void plotPixel(int x, int y, int colour);
void drawLine(int x1, int y1, int x2, int y2, int colour);
// (x, y) is where the picture's column 1, row 1 lands.
void drawPicture(int x, int y, const Picture& picture, int baseColour);

}  // namespace tolva

#pragma once
// Direct drawing on display memory: the drawing page, drawMode, pixels, lines and pictures.
// The drawing page and drawMode are held in the drawing settings (drawing_settings.h).
// Nothing here writes outside the 640 x 350 screen; callers keep their drawings on it.

#include <cstdint>
#include <cstdlib>
#include <utility>

#include "screen/picture.h"

namespace tolva {

enum DrawModeValue : std::uint16_t {
  DrawReplace = 0x00,
  DrawAnd = 0x08,
  DrawOr = 0x10,
  DrawXor = 0x18,
};

// 0 draws on page 0, anything else on page 1 (also the graphics layer's active page).
void selectDrawingPage(int page);
int drawingPage();

void plotPixel(int x, int y, int colour);
void drawLine(int x1, int y1, int x2, int y2, int colour);
// (x, y) is where the picture's column 1, row 1 lands.
void drawPicture(int x, int y, const Picture& picture, int baseColour);

// Writes `colour` into the pixels that `mask` marks in byte `column` of row y of the drawing
// page, combined by drawMode; bytes off the screen are left alone. It does not bump the display
// generation: the drawing operation that calls it does that once.
void drawMaskedByte(int column, int y, std::uint8_t mask, int colour);

// Calls point(x, y) for each pixel of the Bresenham line from (x1, y1) to (x2, y2), both ends
// included. The line always runs rightward (end points swapped when x2 < x1) and is x-major when
// dx >= dy, so a line and its reverse light the same pixels.
template <typename Point>
void traceLine(int x1, int y1, int x2, int y2, Point&& point) {
  if (x2 < x1) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const int dx = x2 - x1;
  const int dy = std::abs(y2 - y1);
  const int yStep = y2 < y1 ? -1 : 1;
  const bool xMajor = dx >= dy;
  const int major = xMajor ? dx : dy;
  const int minor = xMajor ? dy : dx;
  int error = 2 * minor - major;
  int x = x1;
  int y = y1;
  for (int i = 0; i <= major; ++i) {
    point(x, y);
    if (xMajor) {
      ++x;
    } else {
      y += yStep;
    }
    if (error < 0) {
      error += 2 * minor;
    } else {
      error += 2 * minor - 2 * major;
      if (xMajor) {
        y += yStep;
      } else {
        ++x;
      }
    }
  }
}

}  // namespace tolva

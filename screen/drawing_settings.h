#pragma once
// The drawing and text settings every drawing of the program follows: the drawing page, drawMode,
// the graphics layer's colour, fill, line style and text justification, the bitmap font, and the
// box colours. One set for the program; resetDrawingSettings puts it back as the program starts.

#include <array>
#include <cstdint>

#include "screen/bitmap_font.h"
#include "screen/drawing.h"
#include "screen/graphics.h"

namespace tolva {

// The graphics layer's own settings: what InitGraph and CloseGraph put back.
struct GraphicsSettings {
  int colour = 15;
  std::array<std::uint8_t, 8> fillPattern = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  int fillColour = 15;
  LineSettings line;
  TextSettings text;
};

struct DrawingSettings {
  // Replace, and, or, exclusive-or: how written pixels combine with the screen.
  std::uint16_t drawMode = DrawReplace;
  // 0 or 1: the page drawings go to (also the graphics layer's active page).
  int drawingPage = 0;
  GraphicsSettings graphics;
  const BitmapFont* currentFont = &BoldFont;
  // Set while a disabled menu item is drawn: odd glyph rows shift one pixel right.
  bool textDimmed = false;
  int boxFillColour = 15;
  int boxFrameColour = 0;
};

DrawingSettings& drawingSettings();
void resetDrawingSettings();

}  // namespace tolva

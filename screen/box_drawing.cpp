/*
 * Draws the program's common box look through the graphics layer: a checkered desktop, framed
 * faces with a cast shadow, three-layer embossed text and label boxes sized to their text.
 * drawDesktop, drawShadowBox and drawEmbossedText each hold a ColourKeeper, so the caller's colour
 * comes back when they return. drawShadowBox reads the box colours from the drawing settings on
 * each call, so the setters affect only boxes drawn later.
 */
#include "screen/box_drawing.h"

#include <array>
#include <cstdint>

#include "screen/drawing.h"
#include "screen/drawing_settings.h"
#include "screen/graphics.h"
#include "screen/text.h"

namespace tolva {

namespace {

constexpr int DesktopColour = 15;
// Rows alternate 0xAA and 0x55, which moves the set bits one pixel along on each row and makes a
// checkerboard.
constexpr std::array<std::uint8_t, 8> DesktopPattern = {0xAA, 0x55, 0xAA, 0x55,
                                                        0xAA, 0x55, 0xAA, 0x55};

// Sets the current colour for the life of the object and puts the caller's colour back.
class ColourKeeper {
 public:
  // It only records GetColor; the destructor restores it on every return path.
  ColourKeeper() : saved_(GetColor()) {}
  ColourKeeper(const ColourKeeper&) = delete;
  ColourKeeper& operator=(const ColourKeeper&) = delete;
  ~ColourKeeper() { SetColor(saved_); }

 private:
  int saved_;
};

}  // namespace

void setBoxFillColour(int colour) {
  drawingSettings().boxFillColour = colour;
}

void setBoxFrameColour(int colour) {
  drawingSettings().boxFrameColour = colour;
}

void drawDesktop() {
  const ColourKeeper keeper;
  SetFillPattern(DesktopPattern, DesktopColour);
  Bar(0, 0, GetMaxX(), GetMaxY());
  SetColor(DesktopColour);
  Rectangle(0, 0, GetMaxX(), GetMaxY());
}

void drawShadowBox(int x1, int y1, int x2, int y2) {
  const ColourKeeper keeper;
  const int boxFillColour = drawingSettings().boxFillColour;
  const int boxFrameColour = drawingSettings().boxFrameColour;
  SetFillStyle(SolidFill, boxFillColour);
  // Example for (0, 0, 100, 20): the face and frame end at (98, 18), and the shadow fills columns
  // 99-100 and rows 19-20.
  Bar(x1, y1 + 1, x2 - 2, y2 - 3);
  SetColor(boxFrameColour);
  Rectangle(x1, y1, x2 - 2, y2 - 2);
  // The shadow starts a pixel or two in from the face's corners, so it looks cast.
  drawLine(x1 + 1, y2 - 1, x2 - 1, y2 - 1, boxFrameColour);
  drawLine(x1 + 2, y2, x2 - 2, y2, boxFrameColour);
  drawLine(x2 - 1, y1 + 1, x2 - 1, y2 - 1, boxFrameColour);
  drawLine(x2, y1 + 2, x2, y2, boxFrameColour);
}

void drawEmbossedText(int x, int y, int colour, std::string_view text) {
  const ColourKeeper keeper;
  SetColor(0);
  OutTextXY(x + 1, y + 1, text);
  // colour | 8 is the bright form of colours 0-7; it is drawn up-left, beneath the final copy.
  SetColor(colour | 8);
  OutTextXY(x - 1, y - 1, text);
  SetColor(colour);
  OutTextXY(x, y, text);
}

void drawLabelBox(int x, int y, int width, std::string_view text) {
  if (width == 0)
    width = textWidthBitmap(text) + 8;
  drawShadowBox(x, y, x + width, y + fontLineHeight());
  drawText(x + 2, y + 1, text);
}

}  // namespace tolva

/*
 * Draws the title box: a white shadowed box with a double black frame, the two-line name embossed
 * in HeadingFont, and two text lines in relief, all centred on the box's middle column.
 */
#include "game/title_box.h"

#include <array>

#include "screen/box_drawing.h"
#include "screen/drawing_guards.h"
#include "screen/graphics.h"
#include "screen/text.h"

namespace tolva {

namespace {

constexpr int Width = 340;
constexpr int Height = 150;

struct Relief {
  // Offset from the text position and the colour drawn there.
  int dx, dy, colour;
};

// Black on all four sides, a grey shadow down and right, the white lines on top.
constexpr std::array<Relief, 7> TextRelief = {{
    {-1, 0, 0},
    {1, 0, 0},
    {0, -1, 0},
    {0, 1, 0},
    {1, 1, 7},
    {2, 2, 7},
    {0, 0, 15},
}};

void drawReliefLines(int x, int y) {
  const int lineHeight = fontLineHeight();
  // Both lines are drawn once per relief entry. The white pass at offset 0 comes last, so it lies
  // on top.
  for (const Relief& r : TextRelief) {
    SetColor(r.colour);
    drawText(x + r.dx, y + r.dy, "The 700 km card race of Tolva Keruan");
    drawText(x + r.dx, y + r.dy + lineHeight, "Version 4.00, July 5, 1989");
  }
}

}  // namespace

Window& drawTitleBox(int x, int y) {
  Window& box = openWindow(x, y, x + Width, y + Height);
  setBoxFillColour(15);
  drawShadowBox(x, y, x + Width, y + Height);
  SetColor(0);
  // Two frames, 3 and 5 pixels inside each edge of the 340 x 150 box.
  Rectangle(x + 3, y + 3, x + 335, y + 145);
  Rectangle(x + 5, y + 5, x + 333, y + 143);
  const TextJustification centred(CenterText, TopText);
  SetTextStyle(HeadingFont, HorizDir, 5);
  // x + 170 is the box's middle, and the centred justification holds for every text call that
  // follows in this function.
  drawEmbossedText(x + 170, y + 5, 2, "Tolva");
  drawEmbossedText(x + 170, y + 30, 2, "Keruan");
  drawReliefLines(x + 170, y + 90);
  return box;
}

}  // namespace tolva

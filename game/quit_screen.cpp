#include "game/quit_screen.h"

#include "game/saved_game.h"
#include "platform/startup.h"
#include "screen/bitmap_font.h"
#include "screen/box_drawing.h"
#include "screen/drawing.h"
#include "screen/graphics.h"
#include "screen/picture_catalogue.h"
#include "screen/pointer.h"
#include "screen/text.h"
#include "ui/click_areas.h"
#include "ui/event_loop.h"
#include "ui/window_stack.h"

namespace tolva {

namespace {

constexpr int CardSpan = 95;
constexpr int TileStepX = 91;
constexpr int TileStepY = 50;
constexpr Rect BoxRect = {125, 30, 515, 255};
constexpr Rect OkArea = {340, 195, 375, 207};  // of the box window

// One card back drawn at the corner and taken as a window's image, then stamped over the screen
// in overlapping rows of 7 backs until no row of the screen is left: 7 rows, the last one cut off
// by the screen's bottom edge.
void tileCardBacks() {
  drawPicture(0, 0, BlankCardPicture, 15);
  drawPicture(0, 0, CardBackPicture, 0);
  const Window& back = openWindow(0, 0, CardSpan, CardSpan);
  int x = 0;
  int y = 0;
  while (y <= GetMaxY()) {
    putWindowImage(x, y, back, PutCopy);
    x += TileStepX;
    if (x + TileStepX > GetMaxX()) {
      x = 0;
      y += TileStepY;
    }
  }
}

Window& openClosingBox() {
  Window& box = openWindow(BoxRect.x1, BoxRect.y1, BoxRect.x2, BoxRect.y2);
  setBoxFillColour(15);
  drawShadowBox(BoxRect.x1, BoxRect.y1, BoxRect.x2, BoxRect.y2);
  SetColor(0);
  Rectangle(128, 33, 510, 250);
  Rectangle(130, 35, 508, 248);
  SetTextJustify(CenterText, TopText);
  SetTextStyle(HeadingFont, HorizDir, 5);
  drawEmbossedText(320, 35, 2, "Tolva");
  drawEmbossedText(320, 60, 2, "KeruaN");
  selectFont(TinyFont);
  drawText(320, 105, "VERSION 4.00, JULY 5TH, 1989");
  selectFont(BoldFont);
  SetTextJustify(LeftText, TopText);
  drawPicture(465, 225, OkButtonPicture, 0);
  addClickArea(box, OkArea.x1, OkArea.y1, OkArea.x2, OkArea.y2, true, nullptr, false);
  return box;
}

}  // namespace

void showQuitScreen() {
  hidePointer();
  tileCardBacks();
  Window& box = openClosingBox();
  showPointer();
  while (modalClickStep(box) == nullptr) {
  }
  hidePointer();
  closeWindow();
  dropGame();
  quitProgram(ClosingMessage);
}

}  // namespace tolva

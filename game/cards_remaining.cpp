#include "game/cards_remaining.h"

#include <array>
#include <string>

#include "game/current_game.h"
#include "game/grid_backdrop.h"
#include "screen/bitmap_font.h"
#include "screen/box_drawing.h"
#include "screen/box_effects.h"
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

constexpr int ViewWidth = 233;
constexpr int ViewHeight = 255;
constexpr Rect OkArea = {189, 235, 224, 247};  // of the view window
constexpr int FirstCardDx = 10;
constexpr int FirstCardDy = 12;
constexpr int CardStep = 13;  // each card shows its top strip, as in a hand
constexpr int ColumnStep = 105;
constexpr int ColumnBottom = 225;  // no card reaches below this, from the view's corner
constexpr int CardSpan = 95;

void drawGrid(int x, int y) {
  drawGridBackdrop({x + 5, y + 10, x + 225, y + 230});
}

// A card with none left has a grey face; its count sits in a small box at the strip's right end.
void drawCardCount(int cx, int cy, CardCode card, int remaining) {
  drawPicture(cx, cy, BlankCardPicture, remaining != 0 ? 15 : 7);
  drawPicture(cx, cy, cardFacePicture(index(card)), 0);
  drawShadowBox(cx + 90, cy, cx + 103, cy + 12);
  SetColor(0);
  drawText(cx + 92, cy + 2, std::to_string(remaining));
}

// Two columns of overlapping cards, 10 and 9.
void drawCards(GameState& state, int x, int y) {
  selectFont(TinyFont);
  int cx = x + FirstCardDx;
  int cy = y + FirstCardDy;
  for (int code = 0; code < playingCardCodes; ++code) {
    const CardCode card = cardCode(code);
    drawCardCount(cx, cy, card, copiesRemaining(state, card));
    cy += CardStep;
    if (cy + CardSpan > y + ColumnBottom) {
      cy = y + FirstCardDy;
      cx += ColumnStep;
    }
  }
}

}  // namespace

int copiesRemaining(GameState& state, CardCode card) {
  return state.unseen(card) - humanSeat(state).hand.count(card);
}

void showCardsRemaining(GameState& state, int x, int y) {
  hidePointer();
  Window& view = openWindow(x, y, x + ViewWidth, y + ViewHeight);
  setBoxFillColour(15);
  drawShadowBox(x, y, x + ViewWidth, y + ViewHeight);
  drawPicture(x + OkArea.x1, y + OkArea.y1, OkButtonPicture, 0);
  addClickArea(view, OkArea.x1, OkArea.y1, OkArea.x2, OkArea.y2, true, nullptr, false);
  drawGrid(x, y);
  drawCards(state, x, y);
  showPointer();
  while (modalClickStep(view) == nullptr) {
  }
  const PointerHidden hidden;
  closeWindow();
  setBoxFillColour(15);
  selectFont(BoldFont);
}

}  // namespace tolva

// Moving a card of a hand that lies under the six cards dealt after it, as the pop-out of a
// selected card does: the card slides out of the hand and back, the other six staying over it.

#include <benchmark/benchmark.h>

#include "screen/drawing.h"
#include "screen/graphics.h"
#include "screen/picture_catalogue.h"
#include "ui/overlap.h"
#include "ui/window_stack.h"

namespace tolva {
namespace {

constexpr int HandSize = 7;
constexpr int CardSide = 96;
constexpr int HandX = 302;  // not on a byte boundary, like most card places
constexpr int HandY = 40;
constexpr int CardStep = 13;     // rows between the tops of neighbouring cards of a hand
constexpr int PopOutShift = 92;  // how far a selected card slides out

void openHand() {
  for (int k = 0; k < HandSize; ++k) {
    const int y = HandY + CardStep * k;
    openWindow(HandX, y, HandX + CardSide - 1, y + CardSide - 1);
    drawPicture(HandX, y, BlankCardPicture, 15);
    drawPicture(HandX, y, cardFacePicture(10 + k % 5), 0);
  }
}

Window& bottomCard() {
  Window* w = topWindow();
  while (w->below != nullptr) {
    w = w->below.get();
  }
  return *w;
}

void BM_MoveCardUnderSixCards(benchmark::State& state) {
  InitGraph();
  SetFillStyle(SolidFill, 2);
  Bar(0, 0, GetMaxX(), GetMaxY());
  openHand();
  Window& card = bottomCard();
  bool out = false;
  for (auto _ : state) {
    moveWindow(card, out ? HandX : HandX - PopOutShift, card.y1);
    out = !out;
  }
  while (topWindow() != nullptr) {
    closeWindow();
  }
}
BENCHMARK(BM_MoveCardUnderSixCards)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tolva

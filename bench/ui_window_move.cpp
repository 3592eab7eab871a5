// Moving a card of a hand that lies under the six cards dealt after it, as the pop-out of a
// selected card does: the card slides out of the hand box and back, the other six staying over
// it. The argument is the hand's left column: 4 where the table puts the player's hand, 302 for
// a hand whose card places lie off byte boundaries on both sides.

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
constexpr int HandY = 20;
constexpr int CardStep = 13;  // rows between the tops of neighbouring cards of a hand

// A selected card slides 92 columns toward the middle of the table: left, unless that leaves
// the screen.
int popOutX(int x) {
  return x >= 92 ? x - 92 : x + 92;
}

void openHand(int handX) {
  for (int k = 0; k < HandSize; ++k) {
    const int y = HandY + CardStep * k;
    openWindow(handX, y, handX + CardSide - 1, y + CardSide - 1);
    drawPicture(handX, y, BlankCardPicture, 15);
    drawPicture(handX, y, cardFacePicture(10 + k % 5), 0);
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
  const int handX = static_cast<int>(state.range(0));
  InitGraph();
  SetFillStyle(SolidFill, 2);
  Bar(0, 0, GetMaxX(), GetMaxY());
  openHand(handX);
  Window& card = bottomCard();
  bool out = false;
  for (auto _ : state) {
    moveWindow(card, out ? handX : popOutX(handX), card.y1);
    out = !out;
  }
  while (topWindow() != nullptr) {
    closeWindow();
  }
}
BENCHMARK(BM_MoveCardUnderSixCards)
    ->ArgName("handX")
    ->Arg(4)
    ->Arg(302)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tolva

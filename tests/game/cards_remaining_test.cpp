// The view of the cards remaining: each card's count of copies the human has not seen, with a grey
// face where none is left, for whichever seat the human plays.

#include "game/cards_remaining.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "game_test_support.h"
#include "screen/drawing_settings.h"

namespace tolva {
namespace {

// Each field keeps its default unless the strip proves otherwise: count stays -1 when the expected
// number is not drawn, so a wrong or missing number fails the count check.
struct CardShown {
  int count = -1;
  bool grey = false;
};

// The strip of card `code` at the view's corner (x, y): whether it shows `count`, and whether
// its face is grey.
CardShown readStrip(int x, int y, int code, int count) {
  // Strips run in columns of ten codes, 105 pixels apart, each strip 13 pixels high. For example,
  // code 23 falls in column 2, row 3, at (x + 220, y + 51).
  const int cx = x + 10 + 105 * (code / 10);
  const int cy = y + 12 + 13 * (code % 10);
  CardShown shown;
  shown.grey = pixelAt(cx + 88, cy + 6) == 7;
  const std::string text = std::to_string(count);
  // Only the expected number is tried. The strip either shows exactly that text in the tiny font
  // or the count is left at -1.
  if (showsText({cx + 91, cy + 1, cx + 100, cy + 9}, cx + 92, cy + 2, LeftText, TinyFont, text,
                0)) {
    shown.count = count;
  }
  return shown;
}

class CardsRemainingTest : public GameTest, public testing::WithParamInterface<bool> {};

TEST_P(CardsRemainingTest, CountsLeaveOutTheHumansHandAndGreyTheCardsWithNoneLeft) {
  const bool reversed = GetParam();
  // The dealing seed is picked so that the user's hand holds one of these two cards, so
  // subtracting the hand changes at least one count.
  startGame(seedDealing([](const GameState& s) {
    return s.userSeat.hand.contains(CardCode::ExtraTank) ||
           s.userSeat.hand.contains(CardCode::RightOfWay);
  }));
  // The RolesReversed instance clicks at (50, 215) before opening the menu. The counts below
  // subtract humanSeat's hand, so they follow whichever seat the human then plays.
  if (reversed) {
    act([this] { screen.move(50, 215).press().after(1).release(); });
  }
  Rect pullDown;
  chooseMenuItem(StrategyMenu, 1, pullDown);
  std::array<int, 4> view{};
  const Window* under = nullptr;
  std::array<CardShown, playingCardCodes> shown{};
  std::array<CardShown, playingCardCodes> expected{};
  std::array<int, playingCardCodes> unseenBefore{};
  int greyCards = 0;
  // Everything is read while the view is the top window. The click at (205, 241) from its corner
  // then closes it, and the checks after the run compare against the values saved here.
  act([&] {
    const Window& top = *topWindow();
    view = {top.x1, top.y1, top.x2, top.y2};
    under = top.below.get();
    GameState& state = currentGame();
    for (int code = 0; code < playingCardCodes; ++code) {
      const auto i = static_cast<std::size_t>(code);
      const CardCode card = cardCode(code);
      unseenBefore[i] = state.unseen(card);
      // Copies in the human's own hand are not counted. For example, 3 unseen with 2 in hand shows
      // 1; 2 unseen with 2 in hand shows 0 and should be grey.
      const int remaining = state.unseen(card) - humanSeat(state).hand.count(card);
      expected[i] = {remaining, remaining == 0};
      greyCards += remaining == 0 ? 1 : 0;
      shown[i] = readStrip(top.x1, top.y1, code, remaining);
    }
    screen.move(top.x1 + 205, top.y1 + 241).press().release();
  });
  ASSERT_TRUE(runProgram().scriptEnded);

  // The view opens at the pull-down's corner, 233 by 255 pixels.
  EXPECT_EQ(view,
            (std::array<int, 4>{pullDown.x1, pullDown.y1, pullDown.x1 + 233, pullDown.y1 + 255}));
  for (int code = 0; code < playingCardCodes; ++code) {
    SCOPED_TRACE(testing::Message() << "card " << code);
    const auto i = static_cast<std::size_t>(code);
    EXPECT_EQ(shown[i].count, expected[i].count);
    EXPECT_EQ(shown[i].grey, expected[i].grey);
    // Opening the view must leave every unseen count as it was.
    EXPECT_EQ(currentGame().unseen(cardCode(code)), unseenBefore[i]);
  }
  // Only the classic instance requires at least one grey card.
  if (!reversed) {
    EXPECT_GE(greyCards, 1);
  }
  // After closing, the window that was under the view is on top again, and the bold font is
  // current.
  EXPECT_EQ(topWindow(), under);
  EXPECT_EQ(drawingSettings().currentFont, &BoldFont);
}

INSTANTIATE_TEST_SUITE_P(Roles, CardsRemainingTest, testing::Bool(), [](const auto& info) {
  return std::string(info.param ? "RolesReversed" : "Classic");
});

}  // namespace
}  // namespace tolva

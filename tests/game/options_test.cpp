// The Options switches and the reversal of roles: the open computer hand, the check marks, and
// which hand takes the pointer.

#include <gtest/gtest.h>

#include "game_test_support.h"
#include "ui/menus.h"

namespace tolva {
namespace {

bool checked(int menu, int item) {
  return findMenuItem(menu, item)->text.front() == CheckMarkCharacter;
}

// Whether the seat's hand column on the screen shows its cards face up or down, each strip and
// the last card whole (the rounded corners aside).
bool showsHand(SeatId seat, bool faceUp) {
  const PlayerState& player = currentGame().seat(seat);
  const SeatWindows& windows = tableWindows().seat(seat);
  const int n = player.hand.length();
  selectDrawingPage(1);
  for (int k = 1; k <= n; ++k) {
    drawCardAt(windows.cardWindow[k]->x1, windows.cardWindow[k]->y1, player.hand[k], faceUp);
  }
  selectDrawingPage(0);
  const Window& first = *windows.cardWindow[1];
  const Window& last = *windows.cardWindow[n];
  for (int y = first.y1 + 2; y <= last.y2 - 2; ++y) {
    for (int x = first.x1 + 2; x <= first.x2 - 2; ++x) {
      if (displayMemory().pixel(0, x, y) != displayMemory().pixel(1, x, y)) {
        return false;
      }
    }
  }
  return true;
}

bool takesPointer(SeatId seat) {
  return tableWindows().seat(seat).cardWindow[1]->areas != nullptr;
}

TEST_F(GameTest, ShowOpponentCardsTurnsTheComputersHandFaceUpAndBack) {
  startGame(1);
  chooseMenuItem(OptionsMenu, ShowOpponentCardsItem);
  bool openFaceUp = false;
  bool openChecked = false;
  act([&] {
    openFaceUp = currentGame().computerSeat.faceUp && showsHand(SeatId::Computer, true);
    openChecked = checked(OptionsMenu, ShowOpponentCardsItem);
  });
  chooseMenuItem(OptionsMenu, ShowOpponentCardsItem);
  ASSERT_TRUE(runProgram().scriptEnded);

  EXPECT_TRUE(openFaceUp);
  EXPECT_TRUE(openChecked);
  EXPECT_FALSE(currentGame().computerSeat.faceUp);
  EXPECT_TRUE(showsHand(SeatId::Computer, false));
  EXPECT_FALSE(checked(OptionsMenu, ShowOpponentCardsItem));
  EXPECT_TRUE(showsHand(SeatId::User, true));
}

// With both hands open no hand changes its face: the click areas move to the other hand, and
// the seat the computer takes over keeps the open-hand setting, so the check mark stays.
TEST_F(GameTest, ReversingRolesWithOpenHandsOnlyMovesTheClickAreas) {
  startGame(1);
  chooseMenuItem(OptionsMenu, ShowOpponentCardsItem);
  bool computerSeatTakesPointer = false;
  bool userSeatTakesPointer = true;
  bool bothShownFaceUp = false;
  bool reverseChecked = false;
  act([this] { screen.move(50, 215).press().after(1).release(); });
  act([&] {
    computerSeatTakesPointer = takesPointer(SeatId::Computer);
    userSeatTakesPointer = takesPointer(SeatId::User);
    bothShownFaceUp = showsHand(SeatId::User, true) && showsHand(SeatId::Computer, true);
    reverseChecked = checked(OptionsMenu, ReverseRolesItem);
    screen.move(50, 215).press().after(1).release();
  });
  ASSERT_TRUE(runProgram().scriptEnded);

  EXPECT_TRUE(computerSeatTakesPointer);
  EXPECT_FALSE(userSeatTakesPointer);
  EXPECT_TRUE(bothShownFaceUp);
  EXPECT_TRUE(reverseChecked);
  const GameState& state = currentGame();
  EXPECT_FALSE(state.rolesReversed);
  EXPECT_TRUE(state.userSeat.faceUp);
  EXPECT_TRUE(state.computerSeat.faceUp);
  EXPECT_TRUE(takesPointer(SeatId::User));
  EXPECT_FALSE(takesPointer(SeatId::Computer));
  EXPECT_FALSE(checked(OptionsMenu, ReverseRolesItem));
  EXPECT_TRUE(checked(OptionsMenu, ShowOpponentCardsItem));
  EXPECT_TRUE(showsHand(SeatId::User, true));
  EXPECT_TRUE(showsHand(SeatId::Computer, true));
}

// With the computer's hand closed, the human's new seat turns face up and the old one face down.
TEST_F(GameTest, ReversingRolesTurnsTheHandsOverForTheNewSeats) {
  startGame(1);
  bool userShownFaceDown = false;
  bool computerShownFaceUp = false;
  act([this] { screen.move(50, 215).press().after(1).release(); });
  act([&] {
    userShownFaceDown = showsHand(SeatId::User, false);
    computerShownFaceUp = showsHand(SeatId::Computer, true);
    screen.move(50, 215).press().after(1).release();
  });
  ASSERT_TRUE(runProgram().scriptEnded);

  EXPECT_TRUE(userShownFaceDown);
  EXPECT_TRUE(computerShownFaceUp);
  EXPECT_TRUE(showsHand(SeatId::User, true));
  EXPECT_TRUE(showsHand(SeatId::Computer, false));
}

}  // namespace
}  // namespace tolva

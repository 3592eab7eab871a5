// The Quit command: the screen of card backs with the closing box, and the end of the program
// through its OK.

#include "game/quit_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "game_test_support.h"
#include "screen/picture_catalogue.h"

namespace tolva {
namespace {

// Whether the screen within `r` shows what a card back drawn at (x, y) shows there.
bool showsCardBack(const Rect& r, int x, int y) {
  selectDrawingPage(1);
  drawPicture(x, y, BlankCardPicture, 15);
  drawPicture(x, y, CardBackPicture, 0);
  selectDrawingPage(0);
  for (int py = r.y1; py <= r.y2; ++py) {
    for (int px = r.x1; px <= r.x2; ++px) {
      if (displayMemory().pixel(0, px, py) != displayMemory().pixel(1, px, py)) {
        return false;
      }
    }
  }
  return true;
}

TEST_F(GameTest, QuitTilesTheScreenWithCardBacksAndItsOkEndsWithStatusZeroAndOneLine) {
  startGame(1);
  chooseMenuItem(GameMenu, 6);
  std::array<int, 4> box{};
  bool tiled = false;
  bool bottomCovered = false;
  bool openAfterAStrayClick = false;
  act([this] { screen.move(300, 150).press().release(); });  // inside the box, off its OK
  act([&] {
    const Window& top = *topWindow();
    openAfterAStrayClick = top.x1 == 125 && top.y1 == 30;
    box = {top.x1, top.y1, top.x2, top.y2};
    // The rows lie 50 apart and the backs 91 apart, each over the ones before it: the last of
    // each row shows whole at its right, and the first down to the next row. (The rounded
    // corners keep what lay under the first back.)
    tiled = showsCardBack({548, 252, 637, 299}, 546, 250) &&
            showsCardBack({2, 252, 88, 299}, 0, 250) && showsCardBack({548, 2, 637, 49}, 546, 0);
    // A seventh row, cut off by the screen's bottom edge, leaves nothing of the table below.
    bottomCovered =
        showsCardBack({2, 302, 88, 349}, 0, 300) && showsCardBack({548, 302, 637, 349}, 546, 300);
    screen.move(482, 231).press().release();
  });
  testing::internal::CaptureStdout();
  const HeadlessRun run = runProgram();
  const std::string printed = testing::internal::GetCapturedStdout();

  EXPECT_FALSE(run.scriptEnded);
  EXPECT_TRUE(openAfterAStrayClick);
  EXPECT_EQ(box, (std::array<int, 4>{125, 30, 515, 255}));
  EXPECT_TRUE(tiled);
  EXPECT_TRUE(bottomCovered);
  EXPECT_EQ(exitStatus, 0);
  EXPECT_EQ(printed, std::string(ClosingMessage) + "\n");
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1);
  EXPECT_NE(printed.find("Tolva Keruan"), std::string::npos);
}

}  // namespace
}  // namespace tolva

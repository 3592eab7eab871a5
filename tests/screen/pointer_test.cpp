/*
 * Checks the pointer: its built-in shapes, the software pointer painted into display memory and
 * taken back out, and showing, hiding, placing and reading it. The fixture clears both pages,
 * shows page 0, drops the mouse and resets the pointer before and after each test. fillWithColour
 * paints a whole page one colour by setting or clearing each plane's bytes from that colour's
 * bits. fillWithNoise makes the bytes vary so that any byte left unrestored shows.
 */
#include "screen/pointer.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/headless.h"
#include "screen/display_memory.h"

namespace tolva {
namespace {

class PointerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    memory_.planes = {};
    memory_.visualPage = 0;
    pointer().mousePresent = false;
    resetPointer();
  }
  void TearDown() override {
    resetPointer();
    memory_.planes = {};
    memory_.visualPage = 0;
  }

  void fillWithNoise() {
    std::mt19937 random(7);
    for (auto& plane : memory_.planes) {
      for (auto& byte : plane) {
        byte = static_cast<std::uint8_t>(random());
      }
    }
  }
  void fillWithColour(int page, int colour) {
    for (int plane = 0; plane < PlaneCount; ++plane) {
      for (int y = 0; y < ScreenHeight; ++y) {
        for (int column = 0; column < PlaneRowBytes; ++column) {
          memory_.at(page, plane, y, column) = ((colour >> plane) & 1) != 0 ? 0xFF : 0x00;
        }
      }
    }
  }

  Headless screen_;
  DisplayMemory& memory_ = displayMemory();
};

TEST_F(PointerTest, ArrowIsTheShapeGivenInWords) {
  // Sixteen rows of the screen mask, then sixteen rows of the cursor mask. Bit 15 of each word is
  // the leftmost column, as the pixels in the next tests bear out.
  const PointerShape arrow = {
      0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F, 0x003F, 0x001F, 0x01FF,
      0x10FF, 0x30FF, 0xF87F, 0xF87F, 0xFC7F, 0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00,
      0x7E00, 0x7F00, 0x7F80, 0x7C00, 0x6C00, 0x4600, 0x0600, 0x0300, 0x0300, 0x0000,
  };
  EXPECT_EQ(pointerShape(1), arrow);
  EXPECT_EQ(currentPointerShape(), arrow);
}

TEST_F(PointerTest, EveryShapeIsDistinctAndSelectable) {
  for (int n = 1; n <= PointerShapeCount; ++n) {
    setPointerShape(n);
    EXPECT_EQ(currentPointerShape(), pointerShape(n));
    for (int other = n + 1; other <= PointerShapeCount; ++other) {
      EXPECT_NE(pointerShape(n), pointerShape(other));
    }
  }
  // Out-of-range numbers: after 0 and then 6, the current shape equals the last one.
  setPointerShape(0);
  setPointerShape(6);
  EXPECT_EQ(currentPointerShape(), pointerShape(PointerShapeCount));
}

TEST_F(PointerTest, SoftPointerPaintsTheMasksAtThePointer) {
  fillWithColour(0, 5);
  // The checked pixels match the screen ANDed with the screen mask, then xored with the cursor
  // mask. Row 14 of the arrow has 0xF87F and 0x0300, so at column 6, (19, 34), colour 5 becomes 0
  // and then 15.
  drawSoftPointer(13, 20);
  EXPECT_EQ(memory_.pixel(0, 13, 20), 0);   // outline
  EXPECT_EQ(memory_.pixel(0, 15, 20), 5);   // screen shows through
  EXPECT_EQ(memory_.pixel(0, 14, 21), 15);  // inside
  EXPECT_EQ(memory_.pixel(0, 16, 31), 5);   // the gap in row 11
  EXPECT_EQ(memory_.pixel(0, 19, 34), 15);
  EXPECT_EQ(memory_.pixel(0, 12, 20), 5);
}

TEST_F(PointerTest, SoftPointerGivesTheScreenBackByteForByte) {
  fillWithNoise();
  const DisplayMemory before = memory_;
  // Corners, odd bit offsets, and places where the 16 x 16 shape runs past the right or bottom
  // edge.
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{
           {0, 0}, {1, 5}, {7, 100}, {300, 175}, {627, 200}, {633, 340}, {639, 349}, {620, 349}}) {
    drawSoftPointer(x, y);
    EXPECT_TRUE(softPointerDrawn());
    eraseSoftPointer();
    EXPECT_EQ(memory_.planes, before.planes) << "at " << x << ", " << y;
  }
}

TEST_F(PointerTest, SoftPointerIsCutAtTheRightAndBottomEdges) {
  fillWithColour(0, 5);
  drawSoftPointer(638, 348);
  EXPECT_EQ(memory_.pixel(0, 638, 348), 0);
  // Only the top-left 2 x 2 of the shape lands on screen; its row 1, column 1 is inside the arrow.
  EXPECT_EQ(memory_.pixel(0, 639, 349), 15);
  // Nothing spills onto page 1 or wraps to the next row.
  EXPECT_EQ(memory_.pixel(0, 0, 349), 5);
  EXPECT_EQ(memory_.pixel(1, 0, 0), 0);
}

TEST_F(PointerTest, SoftPointerGoesToThePageBeingShown) {
  memory_.visualPage = 1;
  drawSoftPointer(100, 100);
  EXPECT_EQ(memory_.pixel(1, 101, 101), 15);
  EXPECT_EQ(memory_.pixel(0, 101, 101), 0);
  // Switched back before erasing, so the erase has to go by the page the pointer was drawn on.
  memory_.visualPage = 0;
  eraseSoftPointer();  // taken back from where it was drawn
  EXPECT_EQ(memory_.pixel(1, 101, 101), 0);
}

TEST_F(PointerTest, ShowAndHideAreIdempotent) {
  fillWithNoise();
  const DisplayMemory before = memory_;
  showPointer();
  showPointer();
  EXPECT_TRUE(pointer().pointerVisible);
  hidePointer();
  EXPECT_FALSE(pointer().pointerVisible);
  EXPECT_FALSE(softPointerDrawn());
  EXPECT_EQ(memory_.planes, before.planes);
  // A second hide draws nothing back.
  hidePointer();
  EXPECT_EQ(memory_.planes, before.planes);
}

TEST_F(PointerTest, SetPositionMovesAVisiblePointer) {
  showPointer();
  setPointerPosition(50, 60);
  EXPECT_EQ(memory_.pixel(0, 51, 61), 15);
  // The old spot beside the reset position (320, 175) has been erased.
  EXPECT_EQ(memory_.pixel(0, 321, 176), 0);
  int x = 0;
  int y = 0;
  readPointer(x, y);
  EXPECT_EQ(x, 50);
  EXPECT_EQ(y, 60);
  hidePointer();
  EXPECT_EQ(memory_.pixel(0, 51, 61), 0);
}

TEST_F(PointerTest, ReadPointerFollowsTheMouseAndDrawsThere) {
  pointer().mousePresent = true;
  // Makes the pointer get drawn into display memory even with a mouse present.
  pointer().softPointerAlways = true;
  showPointer();
  screen_.move(200, 100).press(MouseButton::Right);
  int x = 0;
  int y = 0;
  std::uint16_t buttons = 0;
  // Reads until every scripted event is consumed. The last reading includes the move and the right
  // button, which reports 2.
  while (!screen_.scriptExhausted()) {
    buttons = readPointer(x, y);
  }
  EXPECT_EQ(buttons, 2);
  EXPECT_EQ(x, 200);
  EXPECT_EQ(y, 100);
  EXPECT_EQ(memory_.pixel(0, 201, 101), 15);
  EXPECT_EQ(memory_.pixel(0, 321, 176), 0);

  setPointerPosition(10, 20);  // the mouse goes along: the next reading stays there
  readPointer(x, y);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 20);
}

}  // namespace
}  // namespace tolva

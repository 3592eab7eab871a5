#include "screen/drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "screen/display_memory.h"
#include "screen/drawing_settings.h"

namespace tolva {
namespace {

using Points = std::set<std::pair<int, int>>;

class DrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (auto& plane : displayMemory().planes)
      plane.fill(0);
    resetDrawingSettings();
  }
  void TearDown() override { resetDrawingSettings(); }
  // Every pixel of the rectangle that is not colour 0.
  static Points litPixels(int page, int x1, int y1, int x2, int y2) {
    Points lit;
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) {
        if (displayMemory().pixel(page, x, y) != 0)
          lit.insert({x, y});
      }
    }
    return lit;
  }
};

TEST_F(DrawingTest, LinesLightExactlyTheirPixels) {
  struct Case {
    int x1, y1, x2, y2;
    Points expected;
  };
  const std::vector<Case> cases = {
      {10, 10, 13, 11, {{10, 10}, {11, 10}, {12, 11}, {13, 11}}},      // x-major
      {13, 11, 10, 10, {{10, 10}, {11, 10}, {12, 11}, {13, 11}}},      // reversed: same pixels
      {0, 0, 2, 5, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}}},  // y-major
      {2, 5, 0, 0, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}}},
      {20, 3, 23, 0, {{20, 3}, {21, 2}, {22, 1}, {23, 0}}},    // a tie is x-major, rising
      {5, 7, 5, 3, {{5, 3}, {5, 4}, {5, 5}, {5, 6}, {5, 7}}},  // vertical, upward
      {6, 6, 6, 6, {{6, 6}}},
  };
  for (const Case& c : cases) {
    SetUp();
    drawLine(c.x1, c.y1, c.x2, c.y2, 15);
    EXPECT_EQ(litPixels(0, 0, 0, 40, 20), c.expected)
        << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")";
  }
}

TEST_F(DrawingTest, HorizontalLinesKeepTheirNeighboursAtEveryByteOffset) {
  for (int x1 = 0; x1 < 8; ++x1) {
    for (int length : {1, 2, 7, 8, 9, 17, 30}) {
      SetUp();
      const int x2 = x1 + length - 1;
      drawLine(x2, 4, x1, 4, 9);
      for (int x = 0; x < 48; ++x) {
        const int expected = x >= x1 && x <= x2 ? 9 : 0;
        ASSERT_EQ(displayMemory().pixel(0, x, 4), expected) << x1 << " " << length << " " << x;
      }
      EXPECT_EQ(litPixels(0, 0, 0, 47, 3).size() + litPixels(0, 0, 5, 47, 8).size(), 0u);
    }
  }
}

TEST_F(DrawingTest, DrawModeCombinesEachPixel) {
  struct Case {
    std::uint16_t mode;
    int expected;
  };
  // Screen colour 1010b, drawn colour 0110b.
  for (const Case& c : {Case{DrawReplace, 0b0110}, Case{DrawAnd, 0b0010}, Case{DrawOr, 0b1110},
                        Case{DrawXor, 0b1100}}) {
    SetUp();
    drawLine(3, 2, 12, 2, 0b1010);
    plotPixel(20, 2, 0b1010);
    drawingSettings().drawMode = c.mode;
    drawLine(5, 2, 10, 2, 0b0110);
    plotPixel(20, 2, 0b0110);
    EXPECT_EQ(displayMemory().pixel(0, 4, 2), 0b1010);
    EXPECT_EQ(displayMemory().pixel(0, 11, 2), 0b1010);
    for (int x : {5, 8, 10, 20})
      EXPECT_EQ(displayMemory().pixel(0, x, 2), c.expected) << x;
  }
}

TEST_F(DrawingTest, DrawingPageDecidesWhereDirectDrawingGoes) {
  selectDrawingPage(7);  // anything but 0 is page 1
  EXPECT_EQ(drawingPage(), 1);
  plotPixel(100, 100, 12);
  EXPECT_EQ(displayMemory().pixel(1, 100, 100), 12);
  EXPECT_EQ(displayMemory().pixel(0, 100, 100), 0);
  EXPECT_EQ(displayMemory().planes[2][PageOffset + std::size_t{100} * PlaneRowBytes + 12], 0x08);
  selectDrawingPage(0);
  plotPixel(639, 349, 15);
  EXPECT_EQ(displayMemory().pixel(0, 639, 349), 15);
  EXPECT_EQ(displayMemory().pixel(1, 639, 349), 0);
}

TEST_F(DrawingTest, EachDrawingCallBumpsTheGenerationOnce) {
  const std::uint64_t before = displayMemory().generation;
  drawLine(0, 0, 300, 0, 4);
  EXPECT_EQ(displayMemory().generation, before + 1);
}

// Records: a pixel that sets colour 4; a run without a colour byte (keeps 4); a run whose colour
// byte 0 returns to the base colour; a reversed run; a run of one pixel; a pixel in colour 2.
constexpr std::uint8_t TestPictureBytes[] = {
    16,   0,           // length: the last record lies beyond it
    0x01, 0x81, 4,     // pixel (1,1), colour 4
    0x82, 0x01, 4,     // run (2..4, 1)
    0x81, 0x82, 0, 5,  // run (1..5, 2), base colour
    0x85, 0x03, 2,     // reversed run: (2..5, 3)
    0x83, 0x04, 3,     // run of one pixel (3, 4)
    0x05, 0x84, 2,     // never read
};

Picture testPicture() {
  return Picture{TestPictureBytes};
}

TEST_F(DrawingTest, PictureRecordsLandWhereTheirColumnsAndRowsSay) {
  drawPicture(100, 50, testPicture(), 15);
  const int b = 15;
  const std::vector<std::vector<int>> expected = {
      {4, 4, 4, 4, 0},  // row 1
      {b, b, b, b, b},  // row 2
      {0, b, b, b, b},  // row 3, drawn right to left
      {0, 0, b, 0, 0},  // row 4: the last pixel's record is cut off by the length
  };
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 5; ++column) {
      EXPECT_EQ(displayMemory().pixel(0, 99 + column + 1, 49 + row + 1), expected[row][column])
          << "column " << column + 1 << " row " << row + 1;
    }
  }
  EXPECT_EQ(litPixels(0, 90, 40, 120, 60).size(), 4u + 5u + 4u + 1u);
}

TEST_F(DrawingTest, OnlyBaseColouredPixelsFollowTheBaseColour) {
  drawPicture(10, 10, testPicture(), 15);
  const DisplayMemory white = displayMemory();
  SetUp();
  drawPicture(10, 10, testPicture(), 0);
  for (int y = 9; y < 16; ++y) {
    for (int x = 9; x < 17; ++x) {
      const int withWhite = white.pixel(0, x, y);
      const int withBlack = displayMemory().pixel(0, x, y);
      EXPECT_EQ(withBlack, withWhite == 15 ? 0 : withWhite) << x << "," << y;
    }
  }
}

TEST_F(DrawingTest, APictureDrawnTwiceByExclusiveOrRestoresTheScreen) {
  for (int x = 0; x < 60; ++x)
    drawLine(x, 0, x, 30, x % 16);
  const DisplayMemory before = displayMemory();
  drawingSettings().drawMode = DrawXor;
  drawPicture(13, 7, testPicture(), 9);
  EXPECT_NE(before.planes, displayMemory().planes);
  drawPicture(13, 7, testPicture(), 9);
  EXPECT_EQ(before.planes, displayMemory().planes);
}

}  // namespace
}  // namespace tolva

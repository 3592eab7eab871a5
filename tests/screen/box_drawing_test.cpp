#include "screen/box_drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "screen/display_memory.h"
#include "screen/drawing.h"
#include "screen/drawing_settings.h"
#include "screen/graphics.h"
#include "screen/stroke_font.h"
#include "screen/text.h"

namespace tolva {
namespace {

// A font of 5 rows (line height 6) whose glyphs are all 5 pixels wide and solid on top.
std::vector<std::uint8_t> makeLabelFont() {
  std::vector<std::uint8_t> bytes{5};
  for (int c = 28; c <= 126; ++c) {
    bytes.insert(bytes.end(), {5, static_cast<std::uint8_t>(c == ' ' ? 0 : 0xF8), 0, 0, 0, 0});
  }
  return bytes;
}

const std::vector<std::uint8_t> LabelFontBytes = makeLabelFont();
const BitmapFont LabelFont{LabelFontBytes};

class BoxDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitGraph();
    resetDrawingSettings();
    SetFillStyle(SolidFill, Background);
    Bar(0, 0, 639, 349);
    SetColor(9);
    selectFont(LabelFont);
  }
  void TearDown() override {
    resetDrawingSettings();
    InitGraph();
  }
  // The pixels of rows y1..y2, columns x1..x2: '.' background, 'F' frame, 'W' fill, else '?'.
  static std::vector<std::string> picture(int x1, int y1, int x2, int y2) {
    std::vector<std::string> rows;
    for (int y = y1; y <= y2; ++y) {
      std::string& row = rows.emplace_back();
      for (int x = x1; x <= x2; ++x) {
        switch (displayMemory().pixel(0, x, y)) {
          case Background:
            row += '.';
            break;
          case 0:
            row += 'F';
            break;
          case 15:
            row += 'W';
            break;
          default:
            row += '?';
        }
      }
    }
    return rows;
  }
  static constexpr int Background = 2;
};

TEST_F(BoxDrawingTest, ShadowBoxHasItsFaceFrameAndOffsetShadow) {
  drawShadowBox(2, 2, 9, 8);
  const std::vector<std::string> expected = {
      "..........",  // y 1
      ".FFFFFF...",  // y 2: (8,2) and (9,2) stay untouched
      ".FWWWWFF..",  // y 3: (9,3) too
      ".FWWWWFFF.",  //
      ".FWWWWFFF.",  //
      ".FFFFFFFF.",  // y 6: the face's bottom edge
      "..FFFFFFF.",  // y 7: (2,7) untouched
      "...FFFF.F.",  // y 8: (2,8), (3,8) untouched
      "..........",  // y 9
  };
  EXPECT_EQ(picture(1, 1, 10, 9), expected);
  EXPECT_EQ(GetColor(), 9);
}

TEST_F(BoxDrawingTest, ShadowBoxTakesTheBoxColours) {
  setBoxFillColour(0);
  setBoxFrameColour(15);
  drawShadowBox(10, 10, 30, 20);
  EXPECT_EQ(displayMemory().pixel(0, 15, 15), 0);
  EXPECT_EQ(displayMemory().pixel(0, 10, 10), 15);
  EXPECT_EQ(displayMemory().pixel(0, 30, 20), 15);
  EXPECT_EQ(GetColor(), 9);
}

TEST_F(BoxDrawingTest, LabelBoxFitsItsTextWhenGivenNoWidth) {
  drawLabelBox(20, 10, 0, "");  // 8 wide, as high as a line of text
  const std::vector<std::string> box = picture(19, 9, 29, 17);
  EXPECT_EQ(box[1], ".FFFFFFF...");
  EXPECT_EQ(box[5], ".FFFFFFFFF.");
  EXPECT_EQ(box[6], "..FFFFFFFF.");
  EXPECT_EQ(box[7], "...FFFFF.F.");

  SetUp();
  SetColor(0);
  drawLabelBox(20, 10, 0, "AB");  // 5 + 5 + 8 wide; text at (22, 11)
  const std::vector<std::string> label = picture(19, 9, 39, 12);
  EXPECT_EQ(label[1], ".FFFFFFFFFFFFFFFFF...");
  EXPECT_EQ(label[2], ".FWFFFFFFFFFFWWWWFF..");
  EXPECT_EQ(label[3], ".FWWWWWWWWWWWWWWWFFF.");
}

TEST_F(BoxDrawingTest, DesktopIsAWhiteCheckerboardInAWhiteFrame) {
  drawDesktop();
  for (int y = 0; y < 350; y += 7) {
    for (int x = 0; x < 640; x += 3) {
      const bool frame = x == 0 || y == 0 || x == 639 || y == 349;
      const int expected = frame || (x + y) % 2 == 0 ? 15 : 0;
      ASSERT_EQ(displayMemory().pixel(0, x, y), expected) << x << "," << y;
    }
  }
  EXPECT_EQ(GetColor(), 9);
}

TEST_F(BoxDrawingTest, EmbossedTextHasShadowHighlightAndFace) {
  SetTextStyle(HeadingFont, HorizDir, 4);
  SetFillStyle(SolidFill, 15);
  Bar(0, 0, 300, 100);
  drawEmbossedText(50, 30, 4, "OK");
  int counts[16] = {};
  for (int y = 0; y <= 100; ++y) {
    for (int x = 0; x <= 300; ++x)
      ++counts[displayMemory().pixel(0, x, y)];
  }
  EXPECT_GT(counts[0], 0);
  EXPECT_GT(counts[12], 0);  // the bright variant of 4
  EXPECT_GT(counts[4], 0);
  EXPECT_EQ(counts[0] + counts[4] + counts[12] + counts[15], 301 * 101);
  EXPECT_EQ(GetColor(), 9);

  // The face lies on top: every pixel of the plain text shows colour 4.
  const DisplayMemory embossed = displayMemory();
  SetUp();
  SetTextStyle(HeadingFont, HorizDir, 4);
  SetColor(4);
  OutTextXY(50, 30, "OK");
  for (int y = 0; y <= 100; ++y) {
    for (int x = 0; x <= 300; ++x) {
      if (displayMemory().pixel(0, x, y) == 4) {
        ASSERT_EQ(embossed.pixel(0, x, y), 4);
      }
    }
  }
}

// The white pixels of (0, 0)-(right, bottom) joined to its corner, the page around the text.
std::vector<std::vector<bool>> whiteAround(int right, int bottom) {
  const auto white = [](int x, int y) { return displayMemory().pixel(0, x, y) == 15; };
  std::vector<std::vector<bool>> around(bottom + 1, std::vector<bool>(right + 1, false));
  std::vector<std::pair<int, int>> reached = {{0, 0}};
  around[0][0] = true;
  while (!reached.empty()) {
    const auto [x, y] = reached.back();
    reached.pop_back();
    for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      const int nx = x + dx;
      const int ny = y + dy;
      if (nx >= 0 && ny >= 0 && nx <= right && ny <= bottom && !around[ny][nx] && white(nx, ny)) {
        around[ny][nx] = true;
        reached.emplace_back(nx, ny);
      }
    }
  }
  return around;
}

// How far the white page reaches into the lower left of a letter drawn embossed as the help
// pages' titles are (size 2, green): in the rows between the middle of the capitals and their
// base line, the deepest pixel of the page around it, counted from the letter's left edge. 0
// where that side is closed, as in 8 and B.
int openingAtLowerLeft(char letter) {
  constexpr int X = 20;
  constexpr int Y = 20;
  constexpr int Size = 2;
  const std::string_view text(&letter, 1);
  SetFillStyle(SolidFill, 15);
  Bar(0, 0, 2 * X, 2 * Y);
  SetTextStyle(HeadingFont, HorizDir, Size);
  drawEmbossedText(X, Y, 2, text);
  const std::vector<std::vector<bool>> around = whiteAround(2 * X, 2 * Y);
  int left = X;
  for (int y = 0; y <= 2 * Y; ++y) {
    for (int x = 0; x <= 2 * X; ++x) {
      left = displayMemory().pixel(0, x, y) == 15 ? left : std::min(left, x);
    }
  }
  const int middle = left + strokeTextWidth(text, Size) / 2;
  int depth = 0;
  for (int y = Y + strokeCapHeight(Size) / 2 + 1; y <= Y + strokeCapHeight(Size) - 2; ++y) {
    for (int x = left; x < middle; ++x) {
      depth = around[y][x] ? std::max(depth, x - left) : depth;
    }
  }
  return depth;
}

// At 1x the titles' S and s must not read as 8, B, a or e: below their middle the page comes in
// at the left.
TEST_F(BoxDrawingTest, TheTitlesEmbossedSIsOpenAtItsLowerLeftWhere8BAndAAreClosed) {
  for (const char open : {'S', 's'}) {
    EXPECT_GT(openingAtLowerLeft(open), 0) << open;
  }
  for (const char closed : {'8', 'B', 'a', 'e'}) {
    EXPECT_EQ(openingAtLowerLeft(closed), 0) << closed;
  }
}

}  // namespace
}  // namespace tolva

/*
 * Tests bitmap text drawing against a generated font whose glyph rows are known, so glyphPixels
 * can recompute every expected pixel. Each test starts from SetUp, which clears every display
 * plane, resets the drawing settings and selects the fixture font. TearDown resets the settings
 * again, so dimming, XOR mode or justification cannot leak into later tests. For justified text,
 * leftTopPixels builds the expected result by drawing the same text left/top at the computed
 * corner. Results are compared through litPixels, the set of non-zero pixels in the top-left 120
 * by 60 area.
 */
#include "screen/text.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "screen/display_memory.h"
#include "screen/drawing.h"
#include "screen/drawing_settings.h"
#include "screen/graphics.h"

namespace tolva {
namespace {

using Points = std::set<std::pair<int, int>>;

// Glyph height, stored as the font's first byte; the line height the font reports is one more, 15.
constexpr int Rows = 14;

// Glyph rows of character c in the fixture font: the character code itself on top, then
// alternately the outer pixels 0x81 and the middle pair 0x18.
std::uint8_t fixtureRow(int c, int row) {
  if (row == 0)
    return static_cast<std::uint8_t>(c);
  return row % 2 == 1 ? 0x81 : 0x18;
}

// Widths of mixed text can be summed by hand from these: "A W" is 6 + 4 + 9 = 19.
int fixtureAdvance(int c) {
  if (c == ' ')
    return 4;
  if (c == 'W')
    return 9;
  return 6;
}

std::vector<std::uint8_t> makeFixtureFont() {
  // Braces make a one-element vector holding 14, not 14 zero bytes. Each character from 28 to 126
  // then adds its advance byte and 14 row bytes, and every row of the space stays zero.
  std::vector<std::uint8_t> bytes{Rows};
  for (int c = 28; c <= 126; ++c) {
    bytes.push_back(static_cast<std::uint8_t>(fixtureAdvance(c)));
    for (int row = 0; row < Rows; ++row)
      bytes.push_back(c == ' ' ? 0 : fixtureRow(c, row));
  }
  return bytes;
}

// Defined before FixtureFont, so within this file it is filled before FixtureFont is built from
// it.
const std::vector<std::uint8_t> FixtureBytes = makeFixtureFont();
const BitmapFont FixtureFont{FixtureBytes};

// Where drawGlyph must put the pixels of c with its top-left at (x, y).
Points glyphPixels(int c, int x, int y, bool dimmed) {
  Points points;
  for (int row = 0; row < Rows; ++row) {
    // Dimmed text moves odd rows one column right, which
    // DimmedOddRowsKeepTheirEighthPixelOneColumnFurther also checks.
    const int shift = dimmed && row % 2 == 1 ? 1 : 0;
    for (int bit = 7; bit >= 0; --bit) {
      // Bit 7 is the leftmost column: 'A' (01000001b) on row 0 lights x + 1 and x + 7.
      if ((fixtureRow(c, row) >> bit) & 1)
        points.insert({x + 7 - bit + shift, y + row});
    }
  }
  return points;
}

class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (auto& plane : displayMemory().planes)
      plane.fill(0);
    resetDrawingSettings();
    selectFont(FixtureFont);
  }
  void TearDown() override { resetDrawingSettings(); }
  static Points litPixels() {
    Points lit;
    for (int y = 0; y < 60; ++y) {
      for (int x = 0; x < 120; ++x) {
        if (displayMemory().pixel(0, x, y) != 0)
          lit.insert({x, y});
      }
    }
    return lit;
  }
  // The pixels of `text` drawn left/top at (x, y) on an empty screen.
  Points leftTopPixels(int x, int y, const std::string& text) {
    // SetUp runs both before and after, so the drawing starts from an empty screen and the caller
    // gets back an empty screen with settings reset. Any justification must therefore be set after
    // this call, as the tests do.
    SetUp();
    drawText(x, y, text);
    Points lit = litPixels();
    SetUp();
    return lit;
  }
};

TEST_F(TextTest, MetricsComeFromTheCurrentFont) {
  EXPECT_EQ(fontLineHeight(), Rows + 1);
  EXPECT_EQ(glyphWidth('A'), 6);
  EXPECT_EQ(glyphWidth(' '), 4);
  EXPECT_EQ(glyphWidth(28), 6);
  EXPECT_EQ(glyphWidth(127), 0);  // beyond the font
  EXPECT_EQ(glyphWidth(10), 0);
  EXPECT_EQ(textWidthBitmap("A W"), 6 + 4 + 9);
  EXPECT_EQ(textWidthBitmap(""), 0);
}

TEST_F(TextTest, GlyphBitsLandAtEveryByteOffsetAndZeroBitsLeaveTheScreen) {
  for (const bool dimmed : {false, true}) {
    // Eight consecutive starts, 16 to 23, put the glyph at each bit offset within a screen byte.
    for (int x = 16; x < 24; ++x) {
      SetUp();
      drawingSettings().textDimmed = dimmed;
      drawGlyph('W', x, 5, 12);
      EXPECT_EQ(litPixels(), glyphPixels('W', x, 5, dimmed)) << "x " << x << " dimmed " << dimmed;
    }
  }
  SetUp();
  // A line in colour 2 under the glyph's top row shows that zero bits leave pixels untouched:
  // column 16 (bit 7 clear) keeps 2, while column 17 (bit 6 set) gets the glyph colour 12.
  drawLine(0, 5, 100, 5, 2);
  drawGlyph('W', 16, 5, 12);  // 'W' is 01010111b
  EXPECT_EQ(displayMemory().pixel(0, 16, 5), 2);
  EXPECT_EQ(displayMemory().pixel(0, 17, 5), 12);
}

TEST_F(TextTest, DimmedOddRowsKeepTheirEighthPixelOneColumnFurther) {
  drawingSettings().textDimmed = true;
  // Row 1 is 0x81, so it lights columns 8 and 15, which dimming moves to 9 and 16; row 0 is not
  // shifted.
  drawGlyph('A', 8, 0, 15);
  EXPECT_EQ(displayMemory().pixel(0, 8, 1), 0);
  EXPECT_EQ(displayMemory().pixel(0, 9, 1), 15);
  EXPECT_EQ(displayMemory().pixel(0, 16, 1), 15);  // crosses into the next byte
  EXPECT_EQ(displayMemory().pixel(0, 8, 0), 0);    // 'A' is 01000001b, unshifted
  EXPECT_EQ(displayMemory().pixel(0, 9, 0), 15);
}

TEST_F(TextTest, TextAdvancesByWidthsAndDrawsInTheCurrentColourAndMode) {
  SetColor(9);
  // 'A' sits at 10 and the space at 16 advances 4, so 'W' starts at 20; (11, 20) is bit 6 of 'A''s
  // top row.
  drawText(10, 20, "A W");
  Points expected = glyphPixels('A', 10, 20, false);
  expected.merge(glyphPixels('W', 20, 20, false));
  EXPECT_EQ(litPixels(), expected);
  EXPECT_EQ(displayMemory().pixel(0, 11, 20), 9);

  drawingSettings().drawMode = DrawXor;
  // Drawing the same text again in XOR mode turns every lit pixel back to 0.
  drawText(10, 20, "A W");
  EXPECT_TRUE(litPixels().empty());
}

TEST_F(TextTest, HorizontalJustificationMovesTheText) {
  const std::string text = "ABC";  // 18 wide
  struct Case {
    int horiz;
    int left;
  };
  // "ABC" is 18 wide: centring at 40 starts it at 40 - 9 = 31, and right justification starts it
  // at 40 - 18 = 22.
  for (const Case& c : {Case{LeftText, 40}, Case{CenterText, 31}, Case{RightText, 22}}) {
    const Points expected = leftTopPixels(c.left, 3, text);
    SetTextJustify(c.horiz, TopText);
    drawText(40, 3, text);
    EXPECT_EQ(litPixels(), expected) << c.horiz;
  }
}

TEST_F(TextTest, CharactersThatWouldStartLeftOfTheScreenAreDropped) {
  struct Case {
    int horiz, x;
    std::string remaining;
    int left;
  };
  // A dropped character still advances the pen. Right-justified at 20, "ABCDE" (30 wide) would
  // start at -10, so A (-10) and B (-4) are dropped and C lands at 2. At x 2 every start is
  // negative and nothing is drawn.
  const std::vector<Case> cases = {
      {CenterText, 10, "BCDE", 1},  // 10 - 15 = -5: A dropped, B at 1
      {CenterText, 12, "BCDE", 3}, {CenterText, 15, "ABCDE", 0},
      {RightText, 20, "CDE", 2},  // 20 - 30 = -10
      {RightText, 2, "", 0},
  };
  for (const Case& c : cases) {
    SetUp();
    const Points expected = c.remaining.empty() ? Points{} : leftTopPixels(c.left, 3, c.remaining);
    SetTextJustify(c.horiz, TopText);
    drawText(c.x, 3, "ABCDE");
    EXPECT_EQ(litPixels(), expected) << c.horiz << " at " << c.x;
  }
}

TEST_F(TextTest, VerticalJustificationRaisesTheTextOrDropsItAll) {
  struct Case {
    int vert, y, top;  // top -1: nothing drawn
  };
  // Line height 15: bottom raises by 11, centre by 6 (half of 11 rounded up).
  for (const Case& c : {Case{TopText, 20, 20}, Case{BottomText, 20, 9}, Case{CenterText, 20, 14},
                        Case{BottomText, 11, 0}, Case{BottomText, 10, -1}, Case{CenterText, 5, -1},
                        Case{CenterText, 6, 0}}) {
    // Traces of the raise: bottom at 20 puts the top at 9 and bottom at 11 puts it at 0. Bottom at
    // 10 would start at -1, so the whole text is dropped; likewise centre at 6 gives 0 and centre
    // at 5 gives -1.
    SetUp();
    const Points expected = c.top < 0 ? Points{} : leftTopPixels(30, c.top, "AB");
    SetTextJustify(LeftText, c.vert);
    drawText(30, c.y, "AB");
    EXPECT_EQ(litPixels(), expected) << c.vert << " at " << c.y;
  }
}

TEST_F(TextTest, SymbolsAreDrawnButSpacesAndUncoveredCharactersOnlyAdvance) {
  // "B" is appended separately because "\x7fB" would be read as one longer hex escape. Character
  // 28 advances 6, the space 4 and DEL 0, so 'B' starts at 10.
  drawText(0, 0, std::string{"\x1c \x7f"} + "B");
  Points expected = glyphPixels(28, 0, 0, false);
  expected.merge(glyphPixels('B', 10, 0, false));  // the space advances 4, DEL 0
  EXPECT_EQ(litPixels(), expected);
}

// The drawn characters run from 28 to 31 and from 33 to 126: each end, and one beyond it.
TEST_F(TextTest, OnlyTheFontsSymbolsAndPrintableCharactersLeaveAMark) {
  struct Row {
    int c;
    bool drawn;
  };
  // 27 lies below the font's first character, 32 is the space with empty rows, and 127 lies past
  // the last character.
  for (const Row row : {Row{27, false}, Row{28, true}, Row{31, true}, Row{32, false}, Row{33, true},
                        Row{126, true}, Row{127, false}}) {
    EXPECT_EQ(leftTopPixels(0, 0, std::string(1, static_cast<char>(row.c))),
              row.drawn ? glyphPixels(row.c, 0, 0, false) : Points{})
        << "character " << row.c;
  }
}

}  // namespace
}  // namespace tolva

/*
 * Checks the graphics layer built over display memory: InitGraph's starting state, solid,
 * patterned and empty bars, outlines drawn with the current colour and line style, the active and
 * visual pages, text settings and justified stroked text. The fixture calls InitGraph and resets
 * the drawing settings both before and after each test, so pages, colours and styles do not carry
 * over. litPixels lists the non-zero pixels of a page, and rectPixels builds an inclusive
 * rectangle to compare them with.
 */
#include "screen/graphics.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "screen/display_memory.h"
#include "screen/drawing.h"
#include "screen/drawing_settings.h"
#include "screen/stroke_font.h"

namespace tolva {
namespace {

using Points = std::set<std::pair<int, int>>;

class GraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitGraph();
    resetDrawingSettings();
  }
  void TearDown() override {
    InitGraph();
    resetDrawingSettings();
  }
  static Points litPixels(int page = 0) {
    Points lit;
    for (int y = 0; y < ScreenHeight; ++y) {
      for (int x = 0; x < ScreenWidth; ++x) {
        if (displayMemory().pixel(page, x, y) != 0)
          lit.insert({x, y});
      }
    }
    return lit;
  }
  static Points rectPixels(int x1, int y1, int x2, int y2) {
    Points points;
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x)
        points.insert({x, y});
    }
    return points;
  }
};

TEST_F(GraphicsTest, InitGraphGivesTwoClearPagesOfTheEgaSize) {
  // Page 1 is dirtied and shown first, so InitGraph has to clear it and show page 0 again.
  SetActivePage(1);
  Bar(0, 0, 10, 10);
  SetVisualPage(1);
  InitGraph();
  EXPECT_EQ(GetMaxX(), 639);
  EXPECT_EQ(GetMaxY(), 349);
  EXPECT_EQ(GetVisualPage(), 0);
  EXPECT_EQ(drawingPage(), 0);
  EXPECT_TRUE(litPixels(1).empty());
  EXPECT_EQ(GetColor(), 15);
}

TEST_F(GraphicsTest, BarsFillTheirCornersInclusiveAtEveryByteOffset) {
  // Starting columns 8..15 cover every bit position in a byte; the widths stay inside one byte,
  // fill it exactly, or spill into the next.
  for (int x1 = 8; x1 < 16; ++x1) {
    for (int width : {1, 7, 8, 9, 20}) {
      SetUp();
      SetFillStyle(SolidFill, 13);
      const int x2 = x1 + width - 1;
      Bar(x2, 6, x1, 3);  // corners in either order
      EXPECT_EQ(litPixels(), rectPixels(x1, 3, x2, 6)) << x1 << " " << width;
      EXPECT_EQ(displayMemory().pixel(0, x1, 3), 13);
    }
  }
}

TEST_F(GraphicsTest, PatternBarsReplaceClearBitsWithColourZero) {
  SetFillStyle(SolidFill, 4);
  Bar(0, 0, 20, 20);
  // Alternating 0xAA and 0x55 rows form a checkerboard. At (3, 2), x + y is odd, so that pixel's
  // clear bit gives colour 0 rather than the 4 beneath it.
  SetFillPattern({0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}, 15);
  Bar(3, 2, 17, 9);
  for (int y = 2; y <= 9; ++y) {
    for (int x = 3; x <= 17; ++x) {
      const int expected = (x + y) % 2 == 0 ? 15 : 0;
      ASSERT_EQ(displayMemory().pixel(0, x, y), expected) << x << "," << y;
    }
  }
  EXPECT_EQ(displayMemory().pixel(0, 2, 5), 4);
  EXPECT_EQ(displayMemory().pixel(0, 18, 5), 4);
  EXPECT_EQ(displayMemory().pixel(0, 10, 10), 4);
}

TEST_F(GraphicsTest, EmptyFillClearsToColourZero) {
  SetFillStyle(SolidFill, 6);
  Bar(0, 0, 9, 9);
  SetFillStyle(EmptyFill, 6);
  Bar(2, 2, 7, 7);
  // A 10 x 10 bar minus the 6 x 6 cleared square leaves 64 lit pixels.
  EXPECT_EQ(litPixels().size(), 100u - 36u);
}

TEST_F(GraphicsTest, OutlinesUseTheCurrentColourAndLineStyle) {
  SetColor(10);
  Rectangle(5, 5, 9, 8);
  Points border = rectPixels(5, 5, 9, 8);
  for (const auto& inside : rectPixels(6, 6, 8, 7))
    border.erase(inside);
  EXPECT_EQ(litPixels(), border);
  EXPECT_EQ(displayMemory().pixel(0, 9, 8), 10);

  SetUp();
  // Saved so the solid style can be put back and shown to draw a full line again.
  const LineSettings previous = GetLineSettings();
  SetLineStyle(DottedLine, 0, 1);
  EXPECT_EQ(GetLineSettings().lineStyle, DottedLine);
  Line(0, 3, 9, 3);
  // The dotted line lights two pixels and skips two: columns 0, 1, 4, 5, 8 and 9.
  EXPECT_EQ(litPixels(), (Points{{0, 3}, {1, 3}, {4, 3}, {5, 3}, {8, 3}, {9, 3}}));
  SetLineStyle(previous.lineStyle, previous.pattern, previous.thickness);
  Line(0, 4, 9, 4);
  EXPECT_EQ(litPixels().size(), 6u + 10u);
}

TEST_F(GraphicsTest, TheGraphicsLayerReplacesWhateverDrawModeSays) {
  SetFillStyle(SolidFill, 5);
  Bar(0, 0, 3, 3);
  drawingSettings().drawMode = DrawXor;
  // Under exclusive-or, this second bar would clear the first. The square staying lit shows that
  // the bar replaced the pixels instead, and so does the line in the same colour.
  Bar(0, 0, 3, 3);
  SetColor(5);
  Line(0, 0, 3, 0);
  EXPECT_EQ(litPixels(), rectPixels(0, 0, 3, 3));
}

TEST_F(GraphicsTest, PagesSeparateDrawingFromShowing) {
  SetFillStyle(SolidFill, 15);
  Bar(0, 0, 639, 349);
  SetActivePage(1);
  Bar(0, 0, 9, 0);
  EXPECT_EQ(litPixels(1).size(), 10u);
  // ClearDevice clears only the active page 1; page 0 keeps all 640 x 350 pixels.
  ClearDevice();
  EXPECT_TRUE(litPixels(1).empty());
  EXPECT_EQ(litPixels(0).size(), 640u * 350u);

  const std::uint64_t before = displayMemory().generation;
  SetVisualPage(1);
  EXPECT_EQ(displayMemory().visualPage, 1);
  // Showing a page counts as a change to display memory.
  EXPECT_GT(displayMemory().generation, before);
}

TEST_F(GraphicsTest, TextSettingsAreKeptForTheirReaders) {
  SetTextStyle(HeadingFont, HorizDir, 4);
  SetTextJustify(CenterText, CenterText);
  const TextSettings settings = GetTextSettings();
  EXPECT_EQ(settings.font, HeadingFont);
  EXPECT_EQ(settings.charSize, 4);
  EXPECT_EQ(settings.horiz, CenterText);
  EXPECT_EQ(settings.vert, CenterText);
}

// Stroked text drawn with the given justification covers the pixels of the same text drawn
// left/top at (left, top).
TEST_F(GraphicsTest, StrokedTextHonoursTheJustification) {
  for (int size : {2, 4, 5}) {
    const int width = strokeTextWidth("OK", size);
    const int cap = strokeCapHeight(size);
    struct Case {
      int horiz, vert, left, top;
    };
    // The expected left and top for each justification. For example, CenterText moves the left
    // edge back by half the text width, and vertical centring moves the top up by half the cap
    // height.
    const Case cases[] = {
        {LeftText, TopText, 200, 100},
        {CenterText, TopText, 200 - width / 2, 100},
        {RightText, TopText, 200 - width, 100},
        {CenterText, CenterText, 200 - width / 2, 100 - cap / 2},
        {LeftText, BottomText, 200, 100 - cap},
    };
    SetTextStyle(HeadingFont, HorizDir, size);
    for (const Case& c : cases) {
      SetUp();
      SetTextStyle(HeadingFont, HorizDir, size);
      OutTextXY(c.left, c.top, "OK");
      const Points expected = litPixels();
      ASSERT_FALSE(expected.empty());
      SetUp();
      SetTextStyle(HeadingFont, HorizDir, size);
      SetTextJustify(c.horiz, c.vert);
      OutTextXY(200, 100, "OK");
      EXPECT_EQ(litPixels(), expected) << size << " " << c.horiz << " " << c.vert;
    }
  }
  // Puts the default justification back once the loop ends.
  SetTextJustify(LeftText, TopText);
}

}  // namespace
}  // namespace tolva

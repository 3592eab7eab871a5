#include "help/text_flow.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "help/help_layout.h"
#include "platform/startup.h"
#include "screen/drawing_guards.h"
#include "tests/help/help_test_support.h"

namespace tolva {
namespace {

constexpr int Left = 100;
constexpr int Top = 50;
constexpr int Colour = 3;

// A piece of text expected at a place on the screen.
struct Placed {
  int x;
  int y;
  std::string_view text;
};

// The running text in SquareFont and cyan, its line starting at column 100, row 50, and ending
// before `right`. Widths are measured in SquareFont too, whatever font is current, so a margin
// set from a width is where the flow meets it.
class TextFlowTest : public HelpTest {
 protected:
  void startLine(int right) {
    selectFont(SquareFont);
    SetColor(Colour);
    SetTextJustify(LeftText, TopText);
    helpLayout().textLeft = Left;
    helpLayout().textX = Left;
    helpLayout().textY = Top;
    helpLayout().textRight = right;
  }

  static int width(std::string_view text) {
    const FontSelection flowFont(SquareFont);
    return textWidthBitmap(text);
  }
  static int lineStep() { return fontLineHeight() - 2; }

  // The screen after placing `texts` equals the screen with each expected piece drawn where it
  // should stand.
  static void expectPlaced(std::initializer_list<std::string_view> texts,
                           std::initializer_list<Placed> expected) {
    for (const Placed& piece : expected) {
      drawText(piece.x, piece.y, piece.text);
    }
    const PageBytes wanted = pageBytes(0);
    ClearDevice();
    for (const std::string_view text : texts) {
      placeText(text);
    }
    EXPECT_EQ(pageBytes(0), wanted);
  }
};

TEST_F(TextFlowTest, ALineBreaksAfterTheLastSpaceThatFits) {
  startLine(Left + width("aaaa bb"));
  expectPlaced({"aaaa bbbb"}, {{Left, Top, "aaaa "}, {Left, Top + lineStep(), "bbbb"}});
  EXPECT_EQ(helpLayout().textX, Left + width("bbbb"));
  EXPECT_EQ(helpLayout().textY, Top + lineStep());
}

TEST_F(TextFlowTest, ASecondTextContinuesOnTheSameLine) {
  startLine(Left + 400);
  expectPlaced({"ab ", "cd"}, {{Left, Top, "ab cd"}});
  EXPECT_EQ(helpLayout().textX, Left + width("ab cd"));
  EXPECT_EQ(helpLayout().textY, Top);
}

TEST_F(TextFlowTest, ASecondTextThatDoesNotFitStartsTheNextLine) {
  startLine(Left + width("ab cd"));
  expectPlaced({"ab ", "cdef"}, {{Left, Top, "ab "}, {Left, Top + lineStep(), "cdef"}});
}

TEST_F(TextFlowTest, AFinalOneCharacterWordAfterABreakStartsTheNextLine) {
  // The space after the last whole word already reaches the margin.
  startLine(Left + width("aaaa") + 1);
  expectPlaced({"aaaa b"}, {{Left, Top, "aaaa "}, {Left, Top + lineStep(), "b"}});
  EXPECT_EQ(helpLayout().textX, Left + width("b"));
}

// The margin at, one left of and one right of the exact boundary. A piece of a text after its
// first is measured from its second character: each character is taken while the cursor before it
// is left of the margin, and the word fits when the cursor after it is too. So "bb" after
// "aaaa " stays when the margin lies right of "aaaa b", and a last word of one character when the
// margin lies right of where it starts.
TEST_F(TextFlowTest, AWordAfterABreakStaysOnTheLineOnlyWhenItsMeasureEndsLeftOfTheMargin) {
  struct Case {
    std::string_view text;
    std::string_view measured;  // the margin lies `beyond` pixels right of this text's end
    int beyond;
    bool oneLine;  // else the text breaks after "aaaa "
  };
  const auto cases = std::to_array<Case>({
      {"aaaa bb", "aaaa b", -1, false},
      {"aaaa bb", "aaaa b", 0, false},
      {"aaaa bb", "aaaa b", 1, true},
      {"aaaa b", "aaaa ", -1, false},
      {"aaaa b", "aaaa ", 0, false},  // "b" starts exactly on the margin
      {"aaaa b", "aaaa ", 1, true},
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "\"" << c.text << "\", margin " << c.beyond << " beyond \""
                                    << c.measured << "\"");
    ClearDevice();
    startLine(Left + width(c.measured) + c.beyond);
    if (c.oneLine) {
      expectPlaced({c.text}, {{Left, Top, c.text}});
    } else {
      expectPlaced({c.text}, {{Left, Top, "aaaa "}, {Left, Top + lineStep(), c.text.substr(5)}});
    }
    EXPECT_EQ(helpLayout().textY, c.oneLine ? Top : Top + lineStep());
  }
}

TEST_F(TextFlowTest, AWordWiderThanALineStopsTheProgramWithTheWholeText) {
  startLine(Left + width("aaaa"));
  testing::internal::CaptureStdout();
  std::optional<int> status;
  try {
    placeText("ab cdefghijk");
  } catch (const ProgramExit& end) {
    status = end.status;
  }
  const std::string printed = testing::internal::GetCapturedStdout();

  EXPECT_EQ(status, 1);
  EXPECT_EQ(printed, "Text String cannot be fitted. [ab cdefghijk]\n");
}

TEST_F(TextFlowTest, CharactersOutsideTheFontsArePassedOver) {
  startLine(Left + 400);
  expectPlaced({"ab\x01"
                "cd"},
               {{Left, Top, "abcd"}});
  EXPECT_EQ(helpLayout().textX, Left + width("abcd"));
}

TEST_F(TextFlowTest, AParagraphBreakLeavesOneEmptyLine) {
  struct Case {
    const BitmapFont* font;
    std::string_view before;
    int linesDown;
  };
  const auto cases = std::to_array<Case>({
      {&SquareFont, "", 1},
      {&SquareFont, "ab", 2},
      {&TinyFont, "", 1},
      {&TinyFont, "ab", 2},
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "after \"" << c.before << "\"");
    startLine(Left + 400);
    selectFont(*c.font);
    placeText(c.before);
    paragraphBreak();
    EXPECT_EQ(helpLayout().textX, Left);
    EXPECT_EQ(helpLayout().textY, Top + c.linesDown * lineStep());
  }
  selectFont(TinyFont);
  EXPECT_EQ(lineStep(), 8);
  selectFont(SquareFont);
  EXPECT_EQ(lineStep(), 13);
}

}  // namespace
}  // namespace tolva

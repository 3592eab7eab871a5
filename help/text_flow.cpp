#include "help/text_flow.h"

#include <algorithm>
#include <string>

#include "help/help_layout.h"
#include "platform/startup.h"
#include "screen/graphics.h"
#include "screen/text.h"

namespace tolva {

namespace {

// Positions are 1-based, as the wrapping rules count them; 0 stands before the first character.
int length(std::string_view text) {
  return static_cast<int>(text.size());
}

unsigned char characterAt(std::string_view text, int position) {
  return static_cast<unsigned char>(text[static_cast<std::size_t>(position - 1)]);
}

bool isSpaceAt(std::string_view text, int position) {
  return position >= 1 && position <= length(text) && characterAt(text, position) == ' ';
}

// Only the characters the fonts hold are drawn; anything else is passed over without a trace.
bool drawable(unsigned char c) {
  return c >= 28 && c <= 126;
}

// Draws positions first..last and returns the position after the last one drawn.
int drawPiece(std::string_view text, int first, int last, int colour) {
  const int end = std::min(last, length(text));
  for (int position = first; position <= end; ++position) {
    const unsigned char c = characterAt(text, position);
    if (drawable(c)) {
      drawGlyph(c, helpLayout().textX, helpLayout().textY, colour);
      helpLayout().textX += glyphWidth(c);
    }
  }
  return end >= first ? end + 1 : first;
}

[[noreturn]] void cannotFit(std::string_view text) {
  fatalStop("Text String cannot be fitted. [" + std::string(text) + "]");
}

}  // namespace

int textLineStep() {
  return fontLineHeight() - 2;
}

void newLine() {
  helpLayout().textX = helpLayout().textLeft;
  helpLayout().textY += textLineStep();
}

void paragraphBreak() {
  if (helpLayout().textX != helpLayout().textLeft) {
    helpLayout().textY += textLineStep();
  }
  newLine();
}

void placeText(std::string_view text) {
  const int colour = GetColor();
  int last = 0;
  int first = 1;
  do {
    // A failed fit has started a new line; failing on an empty line means the word is too wide.
    if (!fitSegment(text, last) && !fitSegment(text, last)) {
      cannotFit(text);
    }
    first = drawPiece(text, first, last, colour);
    last = first;
  } while (last <= length(text));
}

bool fitSegment(std::string_view text, int& last) {
  const int n = length(text);
  const int start = last;
  // The character at `start` was measured with the previous piece (or there is none): the
  // measure begins after it and takes characters while the cursor before each is left of the
  // margin.
  int x = helpLayout().textX;
  while (last <= n && x < helpLayout().textRight) {
    ++last;
    if (last <= n) {
      x += glyphWidth(characterAt(text, last));
    }
  }
  if (last > n || isSpaceAt(text, last)) {
    return true;
  }
  while (last > start && !isSpaceAt(text, last)) {
    --last;
  }
  if (last > start) {
    return true;
  }
  newLine();
  while (last <= n && isSpaceAt(text, last)) {
    ++last;
  }
  return false;
}

}  // namespace tolva

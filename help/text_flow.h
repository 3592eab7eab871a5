#pragma once
// The help book's running text: texts placed one after another on a line, in the current bitmap
// font and colour, wrapped after spaces at a right margin. A word wider than a whole line stops
// the program.

#include <string_view>

namespace tolva {

// The text cursor (textX, textY) and the margins (textLeft, textRight) are held in the help
// layout (help_layout.h).

// The distance between two lines: two rows less than the current font's line height.
int textLineStep();
// Starts a new line at textLeft.
void newLine();
// Ends a started line and leaves one empty line; at the start of a line, leaves one empty line.
void paragraphBreak();
// Places `text` from the cursor on, wrapping after spaces; the cursor ends after its last
// character. Texts carry their own trailing spaces as word separators.
void placeText(std::string_view text);
// Moves `last` (a 1-based position in `text`, 0 before the first character) to the end of the
// next piece that fits on the line and returns true; or starts a new line, skips the spaces at
// `last` and returns false when no space since `last` allows a break.
bool fitSegment(std::string_view text, int& last);

}  // namespace tolva

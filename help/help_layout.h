#pragma once
// The help book's layout: the page rectangle, the running text's cursor and margins, and what the
// book keeps of the game while it is open. One set for the program; resetHelpLayout clears it.

#include <memory>

#include "screen/box_effects.h"

namespace tolva {

struct Window;

struct HelpLayout {
  HelpLayout();
  ~HelpLayout();
  HelpLayout(const HelpLayout&) = delete;
  HelpLayout& operator=(const HelpLayout&) = delete;

  // The page rectangle, set when the book opens: (15, 25)-(624, 334) on the 640 x 350 screen.
  int helpLeft = 0;
  int helpTop = 0;
  int helpRight = 0;
  int helpBottom = 0;
  // The text cursor. textX, textY: where the next character goes (textY is the line's top row);
  // textLeft: the column a new line starts at; textRight: the column text may not reach.
  int textX = 0;
  int textY = 0;
  int textLeft = 0;
  int textRight = 0;
  // The game's windows while the book is open; the book works on a fresh stack of its own.
  std::unique_ptr<Window> savedTopWindow;
  // Where the book was opened from, on the screen: the zoom runs between it and the page.
  Rect entryRect;
};

HelpLayout& helpLayout();
void resetHelpLayout();

}  // namespace tolva

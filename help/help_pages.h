#pragma once
// The twelve pages of the help book, in the order NEXT walks through them: where the game comes
// from, the cards kind by kind, discarding, scoring, playing against the computer and the keypad
// that stands in for a mouse.

#include <array>

#include "ui/click_areas.h"

namespace tolva {

inline constexpr int HelpPageCount = 12;

// Draws page `number` (1 to 12) over the page shown, with its button bar.
void showHelpPage(int number);

// The handler of each page's NEXT and LAST buttons, page 1 first: it shows its page and returns 1.
extern const std::array<ClickHandler, HelpPageCount> helpPages;

}  // namespace tolva

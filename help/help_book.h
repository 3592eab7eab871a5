#pragma once
// The help book: full-screen pages of rules laid over the game on the second display page. The
// game screen stays untouched on page 0 while the book is open; closing the book shows page 0
// again and gives back the game's windows and click areas exactly as they were.

#include <cstdint>
#include <string_view>

#include "ui/click_areas.h"

namespace tolva {

// What closeHelp returns to the book's event loop to end it.
inline constexpr std::uint16_t CloseHelpResult = 4;

// The page rectangle (helpLeft, helpTop, helpRight, helpBottom) is held in the help layout
// (help_layout.h).

// The handler of the menu entry that opens the book. Shows page 1 and runs the book's own event
// loop until CANCEL; returns 1 once the book has closed.
std::uint16_t openHelp(Window& window, ClickArea& area);
// The handler of the CANCEL button: shows the game screen again and puts the game's windows back.
std::uint16_t closeHelp(Window& window, ClickArea& area);
// The common start of every page: the white page over the previous one, its title, the text
// cursor at (helpLeft + firstX, helpTop + firstY) in SquareFont and cyan.
void startHelpPage(std::string_view title, int firstX, int firstY);
// A title line of the page, embossed in green and centred on the page, with its top on row y.
void drawHelpTitle(std::string_view title, int y);
// The button bar over the bottom 30 rows of the page: NEXT and LAST when their pages are given,
// CANCEL always.
void addPageButtons(ClickHandler lastPage, ClickHandler nextPage);

}  // namespace tolva

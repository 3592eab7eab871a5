#pragma once
// The help book: full-screen pages of rules laid over the game on the second display page. The
// game screen stays untouched on page 0 while the book is open; closing the book shows page 0
// again and gives back the game's windows and click areas exactly as they were.

#include <cstdint>

#include "ui/click_areas.h"

namespace tolva {

// The handler of the menu entry that opens the book. Shows page 1 and runs the book's own event
// loop until CANCEL; returns 1 once the book has closed.
std::uint16_t openHelp(Window& window, ClickArea& area);

}  // namespace tolva

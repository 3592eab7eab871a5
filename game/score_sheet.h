#pragma once
// The score sheet: opened over the table when a hand ends. Writing each column scores that seat's
// hand, so both totals are up to date before the sheet decides whether the game is over.

#include <cstdint>

#include "engine/state.h"
#include "ui/click_areas.h"

namespace tolva {

void showScoreSheet(GameState& state);

// The two things the sheet's OK button can do, also the handlers of "Re-Deal New Hand" and
// "Start New Game" and of the title box's OK.
std::uint16_t dealHandHandler(Window& window, ClickArea& area);
std::uint16_t newGameHandler(Window& window, ClickArea& area);

}  // namespace tolva

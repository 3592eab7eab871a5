#pragma once
// The name dialog: seven letter boxes in which the user types the name of userSeat. Letters A to Z
// (lower case is taken as upper) and the full stop are written into the next box, Backspace takes
// the last letter back, and every other key only sounds the refusal tone. OK accepts whatever
// stands in the boxes, an empty name included.

#include <string>

#include "engine/state.h"
#include "screen/box_effects.h"

namespace tolva {

// Runs the dialog, zooming out of and back into `item` (the chosen menu item on the screen), and
// returns the name as it stood when OK was clicked. `name` is what the boxes show at first.
std::string enterName(const Rect& item, std::string name);
// Writes userSeat's name afresh on its name line of the dealt table.
void showUserName(const GameState& state);

}  // namespace tolva

#pragma once
// The one game of a run. Click handlers are plain functions, so the state they act on lives here;
// the program makes it afresh each time it starts.

#include "engine/state.h"

namespace tolva {

GameState& currentGame();
// Puts the game back to its state at program start (names, roles, options).
void resetCurrentGame();

// The seat the human plays: computerSeat while roles are reversed, userSeat otherwise.
PlayerState& humanSeat(GameState& state);
// The other seat, the one the computer plays.
PlayerState& computerControlledSeat(GameState& state);

}  // namespace tolva

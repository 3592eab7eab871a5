#pragma once
// The one game of a run, held with the rest of the game screens' state (game_screens.h); the
// program makes it afresh each time it starts.

#include "engine/state.h"

namespace tolva {

GameState& currentGame();

// The seat the human plays: computerSeat while roles are reversed, userSeat otherwise.
PlayerState& humanSeat(GameState& state);
// The other seat, the one the computer plays.
PlayerState& computerControlledSeat(GameState& state);

}  // namespace tolva

#pragma once
// The erratic player: the classic rules, except that one move in five is a legal move picked at
// random. A stand-in, in tournaments, for a player whose habits are not the classic rules'.
//
// Its random picks come from a hash of the position, never from the game's random state, so the
// deals of a game do not depend on who plays it and the same position always gets the same move.

#include "engine/state.h"

namespace tolva {

// Matches `ChooseCardFunction`; writes only `me.playableCards` and `me.holdBack`, as the classic
// rules do. `me.hand` must not be empty.
CardChoice erraticChooseCard(const GameState& state, PlayerState& me, const PlayerState& opponent);

}  // namespace tolva

#pragma once
// The Expert's play-outs: a hand played on from one choice to its end by the classic rules on
// both seats, in a world dealt from what the seat knows.
//
// Each seat draws from a stream of its own, cut from the world's draw pile: the other seat takes
// the pile's odd places, the deciding seat its even places (the order of a hand without extra
// turns), and a seat whose stream has run out draws on from the other's. Two choices that lead
// to a different number of turns then still deal each seat the same cards, so the difference of
// their play-outs is the choices' and less the luck of who drew what; every card of the pile is
// still equally likely to be any seat's next draw.

#include "engine/state.h"

namespace tolva {

// What the hand's end is worth to `meId` in `world`: the difference of the two seats' "TOTAL FOR
// DEAL", and a game won or lost when the hand ends it. Scores the hand, so adds it to the totals.
long handWorth(GameState& world, SeatId meId);

// Plays `choice` for `meId` in `world`, then the classic rules on both seats to the end of the
// hand, every draw from the drawing seat's stream; returns `handWorth`. `world.drawPile` holds
// the hidden pile in a random order; `world` ends where the hand ended.
long playOut(GameState& world, SeatId meId, const CardChoice& choice);

}  // namespace tolva

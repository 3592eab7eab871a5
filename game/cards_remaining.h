#pragma once
// The view of the cards remaining: every kind of card with the number of its copies that the
// human has not seen yet, that is, those still in the draw pile or in the other seat's hand.

#include "engine/state.h"

namespace tolva {

// The copies of `card` the human has not seen: the unseen count less those in the hand of the
// human-controlled seat.
int copiesRemaining(GameState& state, CardCode card);
// Shows the view with its corner at (x, y) until its OK is clicked.
void showCardsRemaining(GameState& state, int x, int y);

}  // namespace tolva

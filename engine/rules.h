#pragma once
// Whether a card of a hand may be played now, and the ascending sort of card sequences.

#include "engine/cards.h"
#include "engine/state.h"

namespace tolva {

// May `player.hand[position]` (1-based) be played now? A hazard is tested against `opponent`,
// every other card against `player`. A discard is never tested.
bool canPlayCard(int position, const PlayerState& player, const PlayerState& opponent);

// The same test for a card code held by `player`.
bool canPlayCode(CardCode card, const PlayerState& player, const PlayerState& opponent);

// Every code that `player` could play now, one test for the whole hand: `canPlayCode` holds for
// exactly these codes.
CodeBits playableCodes(const PlayerState& player, const PlayerState& opponent);

// Sorts by ascending card code (an insertion sort: what is sorted is a hand or shorter).
void sortCards(CardString& cards);

}  // namespace tolva

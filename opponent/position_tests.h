#pragma once
// The yes-or-no judgements about the game that the computer's rules share. "Me" is the
// deciding seat; the opponent's hand is never read.

#include "engine/cards.h"
#include "engine/state.h"
#include "opponent/hidden_counts.h"

namespace tolva {

// The safety against `card` is in the player's hand or safety pile; false for a non-hazard.
bool holdsSafetyAgainst(CardCode card, const PlayerState& player);

// The safety against `card` is in the player's safety pile.
bool playedSafetyAgainst(CardCode card, const PlayerState& player);

// The opponent can never lift `topCard`, the top of its battle pile.
bool opponentStoppedForGood(CardCode topCard, const PlayerState& me, const HiddenCounts& hidden);

// The distance card of value 700 minus the opponent's mileage is still hidden. Asked only when
// that value is one of the five distance values (false otherwise).
bool neededCardHidden(const PlayerState& opponent, const HiddenCounts& hidden);

// The opponent is one card away from completing the trip and I cannot stop it.
bool opponentThreatensFinish(const PlayerState& me, const PlayerState& opponent,
                             const HiddenCounts& hidden);

// Every hazard that can still come is answered by what I hold.
bool wellCovered(const PlayerState& me, const HiddenCounts& hidden);

// The opponent cannot profit while I delay.
bool opponentHeld(const PlayerState& me, const PlayerState& opponent, const HiddenCounts& hidden);

}  // namespace tolva

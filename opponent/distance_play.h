#pragma once
// Distance play and the exact-distance search.

#include <optional>

#include "engine/cards.h"
#include "engine/state.h"
#include "opponent/hand_tally.h"
#include "opponent/hidden_counts.h"

namespace tolva {

// Is there a set of distance cards in `list` (sorted by ascending code) that brings `distance` to
// exactly 700? On true, those cards have been appended to `path`, innermost level first.
bool exactDistanceSearch(const CardString& list, int distance, CardString& path);

// Clears `me.holdBack`; names the first playable distance card that completes the trip, unless
// it holds the finish back (then sets `holdBack`).
std::optional<CardCode> finishTrip(PlayerState& me, const PlayerState& opponent,
                                   const HiddenCounts& hidden);

// The largest distance card in `me.playableCards`, with the rules for the 200.
std::optional<CardCode> pickLargestDistance(const PlayerState& me, const PlayerState& opponent);

// The distance card to play on an ordinary move, or none. Runs after `finishTrip`.
std::optional<CardCode> playDistance(const PlayerState& me, const PlayerState& opponent,
                                     const HandTally& tally);

}  // namespace tolva

#pragma once
// The computer player's whole decision for one move, an ordered list of rules.

#include <optional>

#include "engine/cards.h"
#include "engine/state.h"
#include "opponent/hidden_counts.h"

namespace tolva {

// Names a card of `me.hand` (1-based position) and whether to discard it. Reads both seats and
// the card table; writes only `me.playableCards` and `me.holdBack`. `me.hand` must not be empty.
// Matches `ChooseCardFunction`: a game sets `state.chooseCard = chooseCard`.
CardChoice chooseCard(const GameState& state, PlayerState& me, const PlayerState& opponent);

// The short play rules. Each runs over `me.playableCards` as `chooseCard` built it.
std::optional<CardCode> playCuringSafety(const PlayerState& me);
std::optional<CardCode> playSafetyNoLongerNeeded(const PlayerState& me, const HiddenCounts& hidden);
std::optional<CardCode> playUncounterableHazard(const PlayerState& me, const HiddenCounts& hidden);
std::optional<CardCode> playBestHazard(const PlayerState& me, const PlayerState& opponent,
                                       const HiddenCounts& hidden);
std::optional<CardCode> playFirstRemedy(const PlayerState& me);
// The first hand position holding a safety.
std::optional<int> firstSafetyInHand(const PlayerState& me);

}  // namespace tolva

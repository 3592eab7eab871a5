#pragma once
// The five rules that pick the card to throw away. They work on my hand, never on
// `playableCards`. A rule names a card code (the card choice turns it into the first position
// holding it) or, for `discardUseless` and the last fallback of `discardLastResort`, a hand
// position.

#include <optional>

#include "engine/cards.h"
#include "engine/state.h"
#include "opponent/hand_tally.h"
#include "opponent/hidden_counts.h"

namespace tolva {

// A card code or a 1-based hand position.
struct DiscardPick {
  bool byPosition = false;
  CardCode card = CardCode::BlankCard;
  int position = 0;
  static DiscardPick ofCard(CardCode card) { return {false, card, 0}; }
  static DiscardPick atPosition(int position) { return {true, CardCode::BlankCard, position}; }
  friend bool operator==(const DiscardPick&, const DiscardPick&) = default;
};

// The first position of my hand, in hand order, whose card can never serve.
std::optional<int> discardUseless(const PlayerState& me, const PlayerState& opponent,
                                  const HandTally& tally, const HiddenCounts& hidden);

// The largest distance card left over by an exact combination to 700.
std::optional<CardCode> discardSurplusDistance(const PlayerState& me, const HandTally& tally);

// A third copy of a hazard or remedy, a fourth ROLL!, or a 25 I can spare.
std::optional<CardCode> discardThreeOfAKind(const PlayerState& me, const HandTally& tally);

// One card of a pair (or of three ROLL!), or a distance card while the trip is young.
std::optional<CardCode> discardFromPair(const PlayerState& me, const HandTally& tally,
                                        const HiddenCounts& hidden);

// Never passes.
DiscardPick discardLastResort(const PlayerState& me, const HandTally& tally,
                              const HiddenCounts& hidden);

}  // namespace tolva

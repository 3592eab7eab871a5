#pragma once
// The hidden count of each card code, `unseenCount` minus the copies in my own hand: the
// copies that are in the draw pile or in the opponent's hand.

#include <array>
#include <cstdint>

#include "engine/cards.h"
#include "engine/state.h"
#include "opponent/hand_tally.h"

namespace tolva {

struct HiddenCounts {
  std::array<std::int16_t, cardCodeCount> count{};
  constexpr int operator[](CardCode code) const { return count[index(code)]; }
};

// `tally` counts my hand.
HiddenCounts hiddenCounts(const GameState& state, const HandTally& tally);

}  // namespace tolva

#pragma once
// The hidden count of each card code, `unseenCount` minus the copies in my own hand: the
// copies that are in the draw pile or in the opponent's hand.

#include <array>
#include <cstdint>

#include "engine/cards.h"
#include "engine/state.h"

namespace tolva {

struct HiddenCounts {
  std::array<std::int16_t, cardCodeCount> count{};
  constexpr int operator[](CardCode code) const { return count[index(code)]; }
};

HiddenCounts hiddenCounts(const GameState& state, const PlayerState& me);

}  // namespace tolva

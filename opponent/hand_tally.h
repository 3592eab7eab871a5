#pragma once
// My hand counted once for a decision. The rules ask again and again which codes my hand holds,
// how many copies of each, which safeties I have, and read the hand in code order; a decision
// counts the hand once and every rule reads the counts.

#include <array>
#include <cstdint>

#include "engine/cards.h"
#include "engine/state.h"

namespace tolva {

struct HandTally {
  CardString sorted;                                 // my hand by ascending code
  std::array<std::uint8_t, cardCodeCount> copies{};  // copies of each code in my hand
  CodeBits held = 0;                                 // the codes in my hand
  CodeBits safeties = 0;                             // safeties in my hand or safety pile

  int count(CardCode code) const { return copies[index(code)]; }
  bool holds(CardCode code) const { return holdsCode(held, code); }
  // `holdsSafetyAgainst` of position_tests.h, for me.
  bool holdsSafetyAgainst(CardCode card) const {
    return isHazard(card) && holdsCode(safeties, guardSafetyOf(card));
  }
};

HandTally tallyHand(const PlayerState& me);

}  // namespace tolva

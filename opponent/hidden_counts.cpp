/*
 * Subtracts my hand's copies of each code from its unseen count; codes from playingCardCodes
 * upward stay zero.
 */
#include "opponent/hidden_counts.h"

namespace tolva {

HiddenCounts hiddenCounts(const GameState& state, const HandTally& tally) {
  HiddenCounts hidden;
  for (int code = 0; code < playingCardCodes; ++code) {
    hidden.count[code] =
        static_cast<std::int16_t>(state.cardTable[code].unseenCount - tally.copies[code]);
  }
  return hidden;
}

}  // namespace tolva

#include "opponent/hidden_counts.h"

namespace tolva {

HiddenCounts hiddenCounts(const GameState& state, const PlayerState& me) {
  HiddenCounts hidden;
  for (int code = 0; code < playingCardCodes; ++code) {
    hidden.count[code] = state.cardTable[code].unseenCount;
  }
  for (CardCode card : me.hand) {
    hidden.count[index(card)] -= 1;
  }
  return hidden;
}

}  // namespace tolva

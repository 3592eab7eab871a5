#pragma once
// A position for the opponent's tests: me is `computerSeat`, the opponent `userSeat`; every card
// hidden in full unless a test says otherwise.

#include "engine/state.h"
#include "opponent/hand_tally.h"
#include "opponent/hidden_counts.h"

namespace tolva::testing {

struct Position {
  GameState state;
  PlayerState& me = state.computerSeat;
  PlayerState& opponent = state.userSeat;

  Position() {
    for (auto& info : state.cardTable) {
      info.unseenCount = info.deckCount;
    }
    me.battlePile = {CardCode::Roll};
    opponent.battlePile = {CardCode::Roll};
  }
  // Sets the unseen count so that `n` copies of `code` are hidden from me (given my current hand).
  void setHidden(CardCode code, int n) {
    state.cardTable[index(code)].unseenCount = static_cast<std::int16_t>(n + me.hand.count(code));
  }
  // Every unseen count as if exactly my hand were left.
  void nothingHidden() {
    for (int c = 0; c < playingCardCodes; ++c) {
      setHidden(cardCode(c), 0);
    }
  }
  HiddenCounts hidden() const { return hiddenCounts(state, tallyHand(me)); }
  HandTally tally() const { return tallyHand(me); }
};

}  // namespace tolva::testing

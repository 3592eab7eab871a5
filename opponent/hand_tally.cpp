#include "opponent/hand_tally.h"

namespace tolva {

HandTally tallyHand(const PlayerState& me) {
  HandTally tally;
  CodeBits held = 0;
  for (CardCode card : me.hand) {
    tally.copies[index(card)] += 1;
    held |= bitOf(card);
  }
  // A counting sort, with no branch that depends on the cards: each code's copies go after the
  // copies of every lower code.
  std::array<int, cardCodeCount> next{};
  for (int code = 1; code < cardCodeCount; ++code) {
    next[code] = next[code - 1] + tally.copies[code - 1];
  }
  tally.sorted = me.hand;
  for (CardCode card : me.hand) {
    tally.sorted[1 + next[index(card)]++] = card;
  }
  CodeBits played = 0;
  for (CardCode card : me.safetyPile) {
    played |= bitOf(card);
  }
  tally.held = held;
  tally.safeties = (held | played) & codesOfKind(CardKind::Safety);
  return tally;
}

}  // namespace tolva

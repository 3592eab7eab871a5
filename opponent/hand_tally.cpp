#include "opponent/hand_tally.h"

#include <bit>

namespace tolva {

HandTally tallyHand(const PlayerState& me) {
  HandTally tally;
  for (CardCode card : me.hand) {
    tally.copies[index(card)] += 1;
    tally.held |= bitOf(card);
  }
  // The codes in ascending order, each as often as the hand holds it.
  for (CodeBits rest = tally.held; rest != 0; rest &= rest - 1) {
    const CardCode code = cardCode(std::countr_zero(rest));
    for (int copy = 0; copy < tally.count(code); ++copy) {
      tally.sorted.append(code);
    }
  }
  CodeBits played = 0;
  for (CardCode card : me.safetyPile) {
    played |= bitOf(card);
  }
  tally.safeties = (tally.held | played) & codesOfKind(CardKind::Safety);
  return tally;
}

}  // namespace tolva

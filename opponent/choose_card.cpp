/*
 * Picks the computer's move by trying rules in a fixed order and taking the first one that
 * answers. chooseCard fills me.playableCards from the sorted tally before any play rule runs,
 * since every play rule reads that list. When no play answers, the discard rules follow, and
 * discardLastResort always yields a pick, so each call names a card.
 */
#include "opponent/choose_card.h"

#include <cassert>

#include "engine/rules.h"
#include "opponent/discard_choice.h"
#include "opponent/distance_play.h"
#include "opponent/position_tests.h"

namespace tolva {

// The first playable safety that meets any test wins: its matchSet holds the top of a battle pile
// of two or more cards, or it is RIGHT OF WAY over a SPEED LIMIT, or it is RIGHT OF WAY on an
// empty battle pile with no ROLL in hand.
std::optional<CardCode> playCuringSafety(const PlayerState& me) {
  for (CardCode safety : me.playableCards) {
    if (!isSafety(safety)) {
      continue;
    }
    if (me.battlePile.length() >= 2 && cardInfo(safety).matchSet.contains(me.battlePile.top())) {
      return safety;
    }
    if (safety == CardCode::RightOfWay && me.speedPile.topIs(CardCode::SpeedLimit)) {
      return safety;
    }
    if (safety == CardCode::RightOfWay && me.battlePile.empty() &&
        !me.hand.contains(CardCode::Roll)) {
      return safety;
    }
  }
  return std::nullopt;
}

// RIGHT OF WAY needs both STOP and SPEED LIMIT at a hidden count of zero; any other safety needs
// only its partner at zero.
std::optional<CardCode> playSafetyNoLongerNeeded(const PlayerState& me,
                                                 const HiddenCounts& hidden) {
  for (CardCode safety : me.playableCards) {
    if (!isSafety(safety)) {
      continue;
    }
    if (safety == CardCode::RightOfWay) {
      if (hidden[CardCode::Stop] == 0 && hidden[CardCode::SpeedLimit] == 0) {
        return safety;
      }
    } else if (hidden[partnerOf(safety)] == 0) {
      return safety;
    }
  }
  return std::nullopt;
}

std::optional<CardCode> playUncounterableHazard(const PlayerState& me, const HiddenCounts& hidden) {
  std::optional<CardCode> choice;
  for (CardCode hazard : me.playableCards) {
    if (!isHazard(hazard) || hazard == CardCode::SpeedLimit || !holdsSafetyAgainst(hazard, me)) {
      continue;
    }
    // The first such hazard, replaced only by one whose remedy is gone while the current one's
    // is still hidden.
    if (!choice || (hidden[partnerOf(*choice)] > 0 && hidden[partnerOf(hazard)] == 0)) {
      choice = hazard;
    }
  }
  return choice;
}

// Keeps the hazard whose partner has the smallest hidden count. The test is strict, so ties keep
// the earlier card and counts of 15 or more never qualify. SPEED LIMIT is skipped once STOP is
// chosen, so STOP at count 2 stays against SPEED LIMIT at 0. It is also skipped whenever the
// opponent has 650 or more.
std::optional<CardCode> playBestHazard(const PlayerState& me, const PlayerState& opponent,
                                       const HiddenCounts& hidden) {
  int best = 15;
  std::optional<CardCode> choice;
  for (CardCode hazard : me.playableCards) {
    if (!isHazard(hazard)) {
      continue;
    }
    int u = hidden[partnerOf(hazard)];
    if (u < best && !(choice == CardCode::Stop && hazard == CardCode::SpeedLimit) &&
        !(hazard == CardCode::SpeedLimit && opponent.mileage >= 650)) {
      choice = hazard;
      best = u;
    }
  }
  return choice;
}

std::optional<CardCode> playFirstRemedy(const PlayerState& me) {
  for (CardCode card : me.playableCards) {
    if (isRemedy(card)) {
      return card;
    }
  }
  return std::nullopt;
}

// Searches the whole hand, not playableCards, and gives a 1-based hand position.
std::optional<int> firstSafetyInHand(const PlayerState& me) {
  for (int p = 1; p <= me.hand.length(); ++p) {
    if (isSafety(me.hand[p])) {
      return p;
    }
  }
  return std::nullopt;
}

namespace {

CardChoice play(const PlayerState& me, CardCode card) {
  return {static_cast<std::uint16_t>(me.hand.find(card)), false};
}
CardChoice playAt(int position) {
  return {static_cast<std::uint16_t>(position), false};
}
CardChoice discard(const PlayerState& me, CardCode card) {
  return {static_cast<std::uint16_t>(me.hand.find(card)), true};
}
CardChoice discardAt(int position) {
  return {static_cast<std::uint16_t>(position), true};
}

// My playable cards in code order: the sorted hand, filtered.
void buildPlayableCards(PlayerState& me, const PlayerState& opponent, const HandTally& tally) {
  const CodeBits playable = playableCodes(me, opponent);
  me.playableCards.clear();
  for (CardCode card : tally.sorted) {
    if (holdsCode(playable, card)) {
      me.playableCards.append(card);
    }
  }
}

// Rows 1 to 10 of the rule order: the plays.
std::optional<CardChoice> choosePlay(PlayerState& me, const PlayerState& opponent,
                                     const HandTally& tally, const HiddenCounts& hidden) {
  bool playable = !me.playableCards.empty();
  if (playable) {
    if (auto card = playCuringSafety(me)) {
      return play(me, *card);
    }
    if (auto card = playSafetyNoLongerNeeded(me, hidden)) {
      return play(me, *card);
    }
    // A safety held in hand is played ahead of the card finishTrip names.
    if (auto card = finishTrip(me, opponent, hidden)) {
      if (auto safety = firstSafetyInHand(me)) {
        return playAt(*safety);
      }
      return play(me, *card);
    }
    if (auto card = playUncounterableHazard(me, hidden)) {
      return play(me, *card);
    }
  }
  // This row runs even with nothing playable: when the opponent threatens to finish, a held safety
  // goes first.
  if (opponentThreatensFinish(me, opponent, hidden)) {
    if (auto safety = firstSafetyInHand(me)) {
      return playAt(*safety);
    }
  }
  if (!playable) {
    return std::nullopt;
  }
  // Three rows below ask for the ordinary distance play; nothing they read changes between
  // them, so it is worked out once, when first asked for.
  std::optional<std::optional<CardCode>> distance;
  auto distancePlay = [&] {
    if (!distance) {
      distance = playDistance(me, opponent, tally);
    }
    return *distance;
  };
  if (opponent.mileage > 0 && me.mileage == 0) {
    if (auto card = distancePlay()) {
      return play(me, *card);
    }
  }
  if (auto card = playBestHazard(me, opponent, hidden)) {
    return play(me, *card);
  }
  if (me.mileage == 0) {
    if (auto card = distancePlay()) {
      return play(me, *card);
    }
  }
  if (auto card = playFirstRemedy(me)) {
    return play(me, *card);
  }
  if (auto card = distancePlay()) {
    return play(me, *card);
  }
  return std::nullopt;
}

}  // namespace

CardChoice chooseCard(const GameState& state, PlayerState& me, const PlayerState& opponent) {
  assert(!me.hand.empty());
  const HandTally tally = tallyHand(me);
  const HiddenCounts hidden = hiddenCounts(state, tally);
  buildPlayableCards(me, opponent, tally);
  if (auto choice = choosePlay(me, opponent, tally, hidden)) {
    return *choice;
  }
  if (auto position = discardUseless(me, opponent, tally, hidden)) {
    return discardAt(*position);
  }
  if (auto card = discardSurplusDistance(me, tally)) {
    return discard(me, *card);
  }
  if (auto card = discardThreeOfAKind(me, tally)) {
    return discard(me, *card);
  }
  if (auto card = discardFromPair(me, tally, hidden)) {
    return discard(me, *card);
  }
  // Reached when every discard rule found nothing: with something playable, a held safety is
  // played instead of discarding.
  if (!me.playableCards.empty()) {
    if (auto safety = firstSafetyInHand(me)) {
      return playAt(*safety);
    }
  }
  DiscardPick last = discardLastResort(me, tally, hidden);
  return last.byPosition ? discardAt(last.position) : discard(me, last.card);
}

}  // namespace tolva

/*
 * Chooses which card the computer throws away when no play rule answered, through rules that
 * chooseCard tries in turn. Most scan the sorted tally, where equal codes sit side by side, so
 * holdsAt one, two or three positions ahead finds pairs and longer runs. discardUseless alone
 * walks the hand and returns a position; the others return a code.
 */
#include "opponent/discard_choice.h"

#include "opponent/distance_play.h"
#include "opponent/position_tests.h"

namespace tolva {
namespace {

// Position p of `cards` exists and holds `card`.
bool holdsAt(const CardString& cards, int p, CardCode card) {
  return p >= 1 && p <= cards.length() && cards[p] == card;
}

// My hand holds no 75, or my speed pile is empty, or its top is END OF LIMIT.
bool canSpareSmallDistance(const PlayerState& me, const HandTally& tally) {
  return !tally.holds(CardCode::Km75) || me.speedPile.empty() ||
         me.speedPile.top() == CardCode::EndOfLimit;
}

// A hazard is useless when the opponent has played its safety, when it is SPEED LIMIT against 650
// or more, or when opponentStoppedForGood holds for the top of the opponent's battle pile.
bool hazardUseless(CardCode hazard, const PlayerState& me, const PlayerState& opponent,
                   const HiddenCounts& hidden) {
  if (playedSafetyAgainst(hazard, opponent)) {
    return true;
  }
  if (hazard == CardCode::SpeedLimit && opponent.mileage >= 650) {
    return true;
  }
  return !opponent.battlePile.empty() &&
         opponentStoppedForGood(opponent.battlePile.top(), me, hidden);
}

// ROLL stays while any of the four threats is uncovered by a held safety and still has a hidden
// count, and then goes only if my battle pile shows ROLL. Another remedy goes once held copies
// exceed its partner's hidden count, for example two copies against a count of 1.
bool remedyUseless(CardCode remedy, const PlayerState& me, const HandTally& tally,
                   const HiddenCounts& hidden) {
  CardCode hazard = partnerOf(remedy);
  if (tally.holdsSafetyAgainst(hazard)) {
    return true;
  }
  if (remedy != CardCode::Roll && hidden[hazard] == 0) {
    return true;
  }
  if (remedy == CardCode::Roll) {
    for (CardCode threat :
         {CardCode::OutOfGas, CardCode::FlatTire, CardCode::Accident, CardCode::Stop}) {
      if (!tally.holdsSafetyAgainst(threat) && hidden[threat] != 0) {
        return false;
      }
    }
    return me.battlePile.topIs(CardCode::Roll);
  }
  return tally.count(remedy) > hidden[hazard];
}

// Several copies that together overshoot go too: two 75s at 900 go when tripLength is under 1050.
// A 200 goes once held copies plus twoHundredsPlayed pass 2.
bool distanceUseless(CardCode card, const PlayerState& me, const HandTally& tally) {
  int value = kmOf(card);
  if (value + me.mileage > tripLength) {
    return true;
  }
  if (card == CardCode::Km200) {
    return tally.count(CardCode::Km200) + me.twoHundredsPlayed > 2;
  }
  int copies = tally.count(card);
  return copies >= 2 && copies * value + me.mileage > tripLength;
}

}  // namespace

// Safeties never count as useless.
std::optional<int> discardUseless(const PlayerState& me, const PlayerState& opponent,
                                  const HandTally& tally, const HiddenCounts& hidden) {
  for (int p = 1; p <= me.hand.length(); ++p) {
    CardCode card = me.hand[p];
    bool useless = false;
    switch (kindOf(card)) {
      case CardKind::Hazard:
        useless = hazardUseless(card, me, opponent, hidden);
        break;
      case CardKind::Remedy:
        useless = remedyUseless(card, me, tally, hidden);
        break;
      case CardKind::Distance:
        useless = distanceUseless(card, me, tally);
        break;
      case CardKind::Safety:
        break;
    }
    if (useless) {
      return p;
    }
  }
  return std::nullopt;
}

// Removes the cards of the exact path that exactDistanceSearch finds from my mileage, then gives
// the last distance card left in sorted order; with no path, nothing is returned.
std::optional<CardCode> discardSurplusDistance(const PlayerState& me, const HandTally& tally) {
  CardString cards = tally.sorted;
  CardString path;
  if (!exactDistanceSearch(cards, me.mileage, path)) {
    return std::nullopt;
  }
  for (CardCode used : path) {
    cards.remove(cards.find(used));
  }
  for (int p = cards.length(); p >= 1; --p) {
    if (isDistance(cards[p])) {
      return cards[p];
    }
  }
  return std::nullopt;
}

// Hazards and remedies other than ROLL go on a third copy, ROLL on a fourth. A single 25 goes at
// 400 or less when canSpareSmallDistance allows. Whichever of these comes first in sorted order
// wins.
std::optional<CardCode> discardThreeOfAKind(const PlayerState& me, const HandTally& tally) {
  const CardString& cards = tally.sorted;
  for (int p = 1; p <= cards.length(); ++p) {
    CardCode card = cards[p];
    if ((isHazard(card) || (isRemedy(card) && card != CardCode::Roll)) &&
        holdsAt(cards, p + 1, card) && holdsAt(cards, p + 2, card)) {
      return card;
    }
    if (card == CardCode::Roll && holdsAt(cards, p + 1, card) && holdsAt(cards, p + 2, card) &&
        holdsAt(cards, p + 3, card)) {
      return card;
    }
    if (card == CardCode::Km25 && me.mileage <= 400 && canSpareSmallDistance(me, tally)) {
      return card;
    }
  }
  return std::nullopt;
}

// Ties go to the later pair: among uncovered hazard pairs the largest partner hidden count wins,
// and among remedy pairs the largest count of the remedy itself. A ROLL triple overwrites the
// remedy outright. Remedies come before hazards, and hazards before distance.
std::optional<CardCode> discardFromPair(const PlayerState& me, const HandTally& tally,
                                        const HiddenCounts& hidden) {
  const CardString& cards = tally.sorted;
  std::optional<CardCode> hazard, remedy, distance;
  int hazardFigure = 0, remedyFigure = 0, distancePosition = 0;
  // The scan ends at the first distance card taken, so pairs sorted after it are never seen.
  for (int p = 1; p <= cards.length() && !distance; ++p) {
    CardCode card = cards[p];
    if (isHazard(card) && holdsAt(cards, p + 1, card) && !tally.holdsSafetyAgainst(card)) {
      int u = hidden[partnerOf(card)];
      if (u >= hazardFigure) {
        hazard = card, hazardFigure = u;
      }
    } else if (isRemedy(card) && card != CardCode::Roll && holdsAt(cards, p + 1, card)) {
      int u = hidden[card];
      if (u >= remedyFigure) {
        remedy = card, remedyFigure = u;
      }
    } else if (card == CardCode::Roll && holdsAt(cards, p + 1, card) &&
               holdsAt(cards, p + 2, card)) {
      remedy = card, remedyFigure = hidden[card];
    } else if (isDistance(card) && me.mileage <= 500) {
      bool large = card == CardCode::Km100 || card == CardCode::Km200 || card == CardCode::Km75;
      if (large || canSpareSmallDistance(me, tally)) {
        distance = card, distancePosition = p;
      }
    }
  }
  if (remedy) {
    return remedy;
  }
  if (hazard) {
    return hazard;
  }
  // A 200 goes only when a second 200 sits right after it.
  if (distance &&
      (*distance != CardCode::Km200 || holdsAt(cards, distancePosition + 1, CardCode::Km200))) {
    return distance;
  }
  return std::nullopt;
}

DiscardPick discardLastResort(const PlayerState& me, const HandTally& tally,
                              const HiddenCounts& hidden) {
  const CardString& cards = tally.sorted;
  std::optional<CardCode> hazard, remedy, doubled;
  int hazardFigure = 0, remedyFigure = 0, smallestValue = 250, distanceCount = 0;
  for (int p = 1; p <= cards.length(); ++p) {
    CardCode card = cards[p];
    if (isHazard(card) && !tally.holdsSafetyAgainst(card)) {
      int u = hidden[partnerOf(card)];
      if (u >= hazardFigure) {
        hazard = card, hazardFigure = u;
      }
    } else if (isRemedy(card) && card != CardCode::Roll) {
      int u = hidden[card];
      if (u >= remedyFigure) {
        remedy = card, remedyFigure = u;
      }
    } else if (card == CardCode::Roll && holdsAt(cards, p + 1, card)) {
      remedy = card, remedyFigure = hidden[card];
    } else if (isDistance(card)) {
      distanceCount += 1;
      if (holdsAt(cards, p + 1, card) && kmOf(card) < smallestValue) {
        doubled = card, smallestValue = kmOf(card);
      }
    }
  }
  // A later remedy in the scan replaces a ROLL pair, so ROLL wins only when it was the last remedy
  // recorded.
  if (remedy == CardCode::Roll) {
    return DiscardPick::ofCard(CardCode::Roll);
  }
  // Too much distance means more than two cards below 600, or more than three from 600 on. At 300
  // holding 25, 50, 50 the count is 3 and a 50 goes, the smallest doubled value.
  if ((distanceCount > 2 && me.mileage < 600) || (distanceCount > 3 && me.mileage >= 600)) {
    if (doubled) {
      return DiscardPick::ofCard(*doubled);
    }
    for (CardCode small : {CardCode::Km25, CardCode::Km50, CardCode::Km75}) {
      if (tally.holds(small)) {
        return DiscardPick::ofCard(small);
      }
    }
  }
  if (hazard) {
    return DiscardPick::ofCard(*hazard);
  }
  if (remedy) {
    return DiscardPick::ofCard(*remedy);
  }
  if (doubled) {
    return DiscardPick::ofCard(*doubled);
  }
  // With nothing recorded, the last card of the hand goes.
  return DiscardPick::atPosition(me.hand.length());
}

}  // namespace tolva

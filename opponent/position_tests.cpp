#include "opponent/position_tests.h"

namespace tolva {

bool holdsSafetyAgainst(CardCode card, const PlayerState& player) {
  if (!isHazard(card)) {
    return false;
  }
  CardCode safety = guardSafetyOf(card);
  return player.hand.contains(safety) || player.safetyPile.contains(safety);
}

bool playedSafetyAgainst(CardCode card, const PlayerState& player) {
  return player.safetyPile.contains(guardSafetyOf(card));
}

bool opponentStoppedForGood(CardCode topCard, const PlayerState& me, const HiddenCounts& hidden) {
  // Right of Way is mine and no Roll is hidden, so the opponent can neither play that safety nor
  // draw a Roll.
  bool stopLocked = holdsSafetyAgainst(CardCode::Stop, me) && hidden[CardCode::Roll] == 0;
  if (isHazard(topCard)) {
    if (holdsSafetyAgainst(topCard, me) && hidden[partnerOf(topCard)] == 0) {
      return true;
    }
    // Any other hazard still falls back on whether a Roll can ever come.
    return stopLocked;
  }
  // A remedy other than Roll on top still waits for a Roll.
  if (isRemedy(topCard) && topCard != CardCode::Roll) {
    return stopLocked;
  }
  return false;
}

bool neededCardHidden(const PlayerState& opponent, const HiddenCounts& hidden) {
  // For example, mileage 625 needs 75, so the answer is Km75's hidden count; mileage 610 needs 90,
  // which no card matches, so the answer is false.
  int needed = tripLength - opponent.mileage;
  for (CardCode card :
       {CardCode::Km25, CardCode::Km50, CardCode::Km75, CardCode::Km100, CardCode::Km200}) {
    if (kmOf(card) == needed) {
      return hidden[card] > 0;
    }
  }
  return false;
}

bool opponentThreatensFinish(const PlayerState& me, const PlayerState& opponent,
                             const HiddenCounts& hidden) {
  // Only a seat at 500 that may still play a 200, or one at 600 or more, can reach 700 with one
  // card.
  if (!((opponent.mileage == 500 && opponent.twoHundredsPlayed < 2) || opponent.mileage >= 600)) {
    return false;
  }
  // An empty battle pile reads as BlankCard, which is no hazard; an empty speed pile reads as
  // EndOfLimit, which is no limit.
  CardCode battleTop = opponent.battlePile.topOr(CardCode::BlankCard);
  CardCode speedTop = opponent.speedPile.topOr(CardCode::EndOfLimit);
  bool needed = neededCardHidden(opponent, hidden);
  bool iHoldRightOfWay = holdsSafetyAgainst(CardCode::Stop, me);
  if (isHazard(battleTop)) {
    if (holdsSafetyAgainst(battleTop, me)) {
      return false;
    }
    if (battleTop == CardCode::Stop) {
      return needed;
    }
    if (speedTop == CardCode::EndOfLimit || me.mileage >= 650) {
      return needed;
    }
    if (!iHoldRightOfWay) {
      return needed;
    }
    return false;
  }
  if (!iHoldRightOfWay) {
    return needed;
  }
  if (battleTop == CardCode::Roll && (speedTop == CardCode::EndOfLimit || me.mileage >= 650)) {
    return needed;
  }
  return false;
}

bool wellCovered(const PlayerState& me, const HiddenCounts& hidden) {
  // Same test as holdsSafetyAgainst, but it takes the safety itself.
  auto held = [&me](CardCode safety) {
    return me.hand.contains(safety) || me.safetyPile.contains(safety);
  };
  bool rightOfWay = held(CardCode::RightOfWay);
  int outOfGas = held(CardCode::ExtraTank) ? 0 : hidden[CardCode::OutOfGas];
  int flatTire = held(CardCode::PunctureProof) ? 0 : hidden[CardCode::FlatTire];
  int accident = held(CardCode::DrivingAce) ? 0 : hidden[CardCode::Accident];
  int stop = rightOfWay ? 0 : hidden[CardCode::Stop];
  int speedLimit = rightOfWay ? 0 : hidden[CardCode::SpeedLimit];
  // Speed Limit is not in the total; for example, 2 Out of Gas, 2 Flat Tire, 1 Accident and 1 Stop
  // make 6 and fail.
  int total = outOfGas + flatTire + accident + stop;
  if (total >= 6) {
    return false;
  }
  // Each hazard kind needs at least as many matching remedies in my hand as it has hidden copies.
  if (outOfGas > me.hand.count(CardCode::Gasoline) ||
      flatTire > me.hand.count(CardCode::SpareTire) ||
      accident > me.hand.count(CardCode::Repairs)) {
    return false;
  }
  if (rightOfWay) {
    return true;
  }
  // Without Right of Way, the code asks for one Roll in hand per counted hazard.
  if (total > me.hand.count(CardCode::Roll)) {
    return false;
  }
  if (speedLimit <= me.hand.count(CardCode::EndOfLimit)) {
    return true;
  }
  // Speed Limits outnumber my End of Limits; this passes only while more than 50 km remain, so at
  // 650 it is false.
  return tripLength - me.mileage > 50;
}

bool opponentHeld(const PlayerState& me, const PlayerState& opponent, const HiddenCounts& hidden) {
  if (!opponent.battlePile.empty()) {
    CardCode top = opponent.battlePile.top();
    if (opponentStoppedForGood(top, me, hidden)) {
      return true;
    }
    if (isHazard(top) && holdsSafetyAgainst(top, me)) {
      return true;
    }
    if (isRemedy(top) && top != CardCode::Roll && holdsSafetyAgainst(CardCode::Stop, me)) {
      return true;
    }
  }
  for (CardCode card : me.hand) {
    if (isHazard(card) && holdsSafetyAgainst(card, me)) {
      return true;
    }
  }
  // An opponent at 0 km is held when it cannot start: under a limit with no 25 or 50 hidden, or
  // with no distance card hidden at all.
  if (opponent.mileage == 0) {
    if (opponent.speedPile.topIs(CardCode::SpeedLimit) && hidden[CardCode::Km25] == 0 &&
        hidden[CardCode::Km50] == 0) {
      return true;
    }
    return hidden[CardCode::Km25] == 0 && hidden[CardCode::Km50] == 0 &&
           hidden[CardCode::Km75] == 0 && hidden[CardCode::Km100] == 0 &&
           hidden[CardCode::Km200] == 0;
  }
  return !opponentThreatensFinish(me, opponent, hidden);
}

}  // namespace tolva

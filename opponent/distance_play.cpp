#include "opponent/distance_play.h"

#include "engine/rules.h"
#include "opponent/position_tests.h"

namespace tolva {

bool exactDistanceSearch(const CardString& list, int distance, CardString& path) {
  bool found = false;
  if (list.empty())
    return false;
  for (int i = list.length(); i >= 1 && !found; --i) {
    CardCode card = list[i];
    if (!isDistance(card))
      continue;
    int reached = distance + kmOf(card);
    if (reached < tripLength && list.find(card) == i) {
      CardString rest = list;
      rest.remove(i);
      found = exactDistanceSearch(rest, reached, path);
    } else {
      found = reached == tripLength;
    }
    if (found)
      path.append(card);
  }
  return found;
}

std::optional<CardCode> finishTrip(PlayerState& me, const PlayerState& opponent,
                                   const HiddenCounts& hidden) {
  me.holdBack = false;
  std::optional<CardCode> finishing;
  for (CardCode card : me.playableCards) {
    if (isDistance(card) && kmOf(card) + me.mileage == tripLength) {
      finishing = card;
      break;
    }
  }
  if (!finishing)
    return std::nullopt;
  if (me.hand.length() >= 7 && wellCovered(me, hidden) && opponentHeld(me, opponent, hidden)) {
    me.holdBack = true;
    return std::nullopt;
  }
  return finishing;
}

std::optional<CardCode> pickLargestDistance(const PlayerState& me, const PlayerState& opponent) {
  auto present = [&me](CardCode card) { return me.playableCards.contains(card); };
  if (present(CardCode::Km200)) {
    if (!present(CardCode::Km100))
      return CardCode::Km200;
    if (me.mileage < opponent.mileage)
      return CardCode::Km200;
    if (opponent.mileage == 0 && me.mileage < 400)
      return CardCode::Km200;
    if (me.twoHundredsPlayed != 0)
      return CardCode::Km200;
  }
  for (CardCode card : {CardCode::Km100, CardCode::Km75, CardCode::Km50, CardCode::Km25}) {
    if (present(card))
      return card;
  }
  return std::nullopt;
}

std::optional<CardCode> playDistance(const PlayerState& me, const PlayerState& opponent) {
  std::optional<CardCode> largest = pickLargestDistance(me, opponent);
  if (!largest || me.holdBack)
    return std::nullopt;
  CardString sortedHand = me.hand;
  sortCards(sortedHand);
  CardString path;
  if (exactDistanceSearch(sortedHand, me.mileage, path)) {
    for (int i = path.length(); i >= 1; --i) {
      if (me.playableCards.contains(path[i]))
        return path[i];
    }
    path.clear();
    if (exactDistanceSearch(me.playableCards, me.mileage, path))
      return path.top();
  }
  if (kmOf(*largest) + me.mileage <= 600 || me.hand.length() < 7)
    return largest;
  return std::nullopt;
}

}  // namespace tolva

#include "opponent/distance_play.h"

#include <algorithm>
#include <array>

#include "opponent/position_tests.h"

namespace tolva {

namespace {

// The search over the distance cards `cards[0..n-1]`, whose values add up to `sum`;
// each level works on its own copy without card i.
bool search(const CardCode* cards, int n, int sum, int distance, CardString& path) {
  // No combination can reach 700 when all the cards together fall short: the search below would
  // find nothing and leave `path` alone.
  if (n == 0 || distance + sum < tripLength) {
    return false;
  }
  bool found = false;
  for (int i = n - 1; i >= 0 && !found; --i) {
    CardCode card = cards[i];
    int reached = distance + kmOf(card);
    if (reached < tripLength && std::find(cards, cards + i, card) == cards + i) {
      std::array<CardCode, CardString::capacity> rest;
      std::copy(cards, cards + i, rest.begin());
      std::copy(cards + i + 1, cards + n, rest.begin() + i);
      found = search(rest.data(), n - 1, sum - kmOf(card), reached, path);
    } else {
      found = reached == tripLength;
    }
    if (found) {
      path.append(card);
    }
  }
  return found;
}

}  // namespace

bool exactDistanceSearch(const CardString& list, int distance, CardString& path) {
  // The search passes over every card that is not a distance card, so it runs on the distance
  // cards alone, in their order (which keeps the first copy of each value first).
  std::array<CardCode, CardString::capacity> cards;
  int n = 0, sum = 0;
  for (CardCode card : list) {
    if (isDistance(card)) {
      cards[n++] = card, sum += kmOf(card);
    }
  }
  return search(cards.data(), n, sum, distance, path);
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
  if (!finishing) {
    return std::nullopt;
  }
  if (me.hand.length() >= 7 && wellCovered(me, hidden) && opponentHeld(me, opponent, hidden)) {
    me.holdBack = true;
    return std::nullopt;
  }
  return finishing;
}

std::optional<CardCode> pickLargestDistance(const PlayerState& me, const PlayerState& opponent) {
  auto present = [&me](CardCode card) { return me.playableCards.contains(card); };
  if (present(CardCode::Km200)) {
    if (!present(CardCode::Km100)) {
      return CardCode::Km200;
    }
    if (me.mileage < opponent.mileage) {
      return CardCode::Km200;
    }
    if (opponent.mileage == 0 && me.mileage < 400) {
      return CardCode::Km200;
    }
    if (me.twoHundredsPlayed != 0) {
      return CardCode::Km200;
    }
  }
  for (CardCode card : {CardCode::Km100, CardCode::Km75, CardCode::Km50, CardCode::Km25}) {
    if (present(card)) {
      return card;
    }
  }
  return std::nullopt;
}

std::optional<CardCode> playDistance(const PlayerState& me, const PlayerState& opponent,
                                     const HandTally& tally) {
  std::optional<CardCode> largest = pickLargestDistance(me, opponent);
  if (!largest || me.holdBack) {
    return std::nullopt;
  }
  CardString path;
  if (exactDistanceSearch(tally.sorted, me.mileage, path)) {
    for (int i = path.length(); i >= 1; --i) {
      if (me.playableCards.contains(path[i])) {
        return path[i];
      }
    }
    path.clear();
    if (exactDistanceSearch(me.playableCards, me.mileage, path)) {
      return path.top();
    }
  }
  if (kmOf(*largest) + me.mileage <= 600 || me.hand.length() < 7) {
    return largest;
  }
  return std::nullopt;
}

}  // namespace tolva

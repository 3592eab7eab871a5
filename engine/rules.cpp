#include "engine/rules.h"

namespace tolva {
namespace {

bool canPlayHazard(CardCode card, const PlayerState& opponent) {
  bool allowed = opponent.battlePile.topIs(CardCode::Roll);
  if (card == CardCode::SpeedLimit) {
    allowed = opponent.speedPile.empty() || opponent.speedPile.top() == CardCode::EndOfLimit;
  }
  if (allowed) {
    for (CardCode safety : opponent.safetyPile) {
      if (cardInfo(safety).matchSet.contains(card)) {
        allowed = false;
      }
    }
  }
  return allowed;
}

bool canPlayRemedy(CardCode card, const PlayerState& player) {
  if (card == CardCode::EndOfLimit && player.speedPile.topIs(CardCode::SpeedLimit)) {
    return true;
  }
  bool allowed = card == CardCode::Roll && player.battlePile.empty();
  if (!allowed && !player.battlePile.empty()) {
    allowed = cardInfo(card).matchSet.contains(player.battlePile.top());
  }
  return allowed;
}

bool canPlayDistance(CardCode card, const PlayerState& player) {
  bool allowed = player.battlePile.topIs(CardCode::Roll) &&
                 (card != CardCode::Km200 || player.twoHundredsPlayed < 2);
  if (allowed && player.speedPile.topIs(CardCode::SpeedLimit) && kmOf(card) > 50) {
    allowed = false;
  }
  if (allowed && kmOf(card) + player.mileage > tripLength) {
    allowed = false;
  }
  return allowed;
}

}  // namespace

bool canPlayCode(CardCode card, const PlayerState& player, const PlayerState& opponent) {
  switch (kindOf(card)) {
    case CardKind::Hazard:
      return canPlayHazard(card, opponent);
    case CardKind::Remedy:
      return canPlayRemedy(card, player);
    case CardKind::Safety:
      return true;
    case CardKind::Distance:
      return canPlayDistance(card, player);
  }
  return false;
}

bool canPlayCard(int position, const PlayerState& player, const PlayerState& opponent) {
  return canPlayCode(player.hand[position], player, opponent);
}

void sortCards(CardString& cards) {
  for (int p = 2; p <= cards.length(); ++p) {
    const CardCode card = cards[p];
    int q = p;
    for (; q > 1 && cards[q - 1] > card; --q) {
      cards[q] = cards[q - 1];
    }
    cards[q] = card;
  }
}

}  // namespace tolva

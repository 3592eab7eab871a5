#include "engine/rules.h"

#include <algorithm>
#include <array>

namespace tolva {
namespace {

constexpr CodeBits hazards = codesOfKind(CardKind::Hazard);
constexpr CodeBits remedies = codesOfKind(CardKind::Remedy);
constexpr CodeBits safeties = codesOfKind(CardKind::Safety);

// answeredBy[c]: the codes whose match set holds code c.
constexpr std::array<CodeBits, cardCodeCount> answeredBy = [] {
  std::array<CodeBits, cardCodeCount> table{};
  for (const CardInfo& info : initialCardTable) {
    for (int c = 0; c < cardCodeCount; ++c) {
      if (info.matchSet.contains(cardCode(c))) {
        table[c] |= bitOf(info.code);
      }
    }
  }
  return table;
}();

// A hazard goes on a rolling opponent, the speed limit on one without a limit; the opponent's
// safeties turn away the hazards in their match sets.
CodeBits playableHazards(const PlayerState& opponent) {
  CodeBits allowed = 0;
  if (opponent.battlePile.topIs(CardCode::Roll)) {
    allowed = hazards & ~bitOf(CardCode::SpeedLimit);
  }
  if (opponent.speedPile.empty() || opponent.speedPile.top() == CardCode::EndOfLimit) {
    allowed |= bitOf(CardCode::SpeedLimit);
  }
  for (CardCode safety : opponent.safetyPile) {
    allowed &= ~cardInfo(safety).matchSet.bits();
  }
  return allowed;
}

// A remedy answers the top of my battle pile; END OF LIMIT answers a speed limit, ROLL! starts me.
CodeBits playableRemedies(const PlayerState& player) {
  CodeBits allowed = 0;
  if (player.speedPile.topIs(CardCode::SpeedLimit)) {
    allowed |= bitOf(CardCode::EndOfLimit);
  }
  if (player.battlePile.empty()) {
    allowed |= bitOf(CardCode::Roll);
  } else {
    allowed |= answeredBy[index(player.battlePile.top())] & remedies;
  }
  return allowed;
}

// Distance while rolling: at most two 200s, nothing above 50 under a speed limit, never past the
// end of the trip.
CodeBits playableDistances(const PlayerState& player) {
  if (!player.battlePile.topIs(CardCode::Roll)) {
    return 0;
  }
  int longest = tripLength - player.mileage;
  if (player.speedPile.topIs(CardCode::SpeedLimit)) {
    longest = std::min(longest, 50);
  }
  CodeBits allowed = 0;
  for (CardCode card :
       {CardCode::Km25, CardCode::Km50, CardCode::Km75, CardCode::Km100, CardCode::Km200}) {
    if (kmOf(card) <= longest) {
      allowed |= bitOf(card);
    }
  }
  if (player.twoHundredsPlayed >= 2) {
    allowed &= ~bitOf(CardCode::Km200);
  }
  return allowed;
}

}  // namespace

CodeBits playableCodes(const PlayerState& player, const PlayerState& opponent) {
  return playableHazards(opponent) | playableRemedies(player) | safeties |
         playableDistances(player);
}

bool canPlayCode(CardCode card, const PlayerState& player, const PlayerState& opponent) {
  switch (kindOf(card)) {
    case CardKind::Hazard:
      return holdsCode(playableHazards(opponent), card);
    case CardKind::Remedy:
      return holdsCode(playableRemedies(player), card);
    case CardKind::Safety:
      return true;
    case CardKind::Distance:
      return holdsCode(playableDistances(player), card);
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

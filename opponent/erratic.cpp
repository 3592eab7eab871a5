#include "opponent/erratic.h"

#include <cassert>
#include <vector>

#include "engine/rules.h"
#include "opponent/choose_card.h"
#include "opponent/position_hash.h"

namespace tolva {

namespace {

// One move in this many is picked at random.
constexpr std::uint64_t randomMoveEvery = 5;

// A hash of the position: the deal (through the seed the hand was shuffled from), the draw
// pile's length, and both seats' hands and piles.
std::uint64_t positionHash(const GameState& state, const PlayerState& me,
                           const PlayerState& opponent) {
  std::uint64_t hash =
      mixHash(state.randomSeed, static_cast<std::uint64_t>(state.drawPile.length()));
  for (const PlayerState* seat : {&me, &opponent}) {
    for (const CardString* pile : {&seat->hand, &seat->battlePile, &seat->speedPile,
                                   &seat->distancePile, &seat->safetyPile}) {
      hash = mixCards(hash, *pile);
    }
  }
  // splitmix64's finish, so that every bit of the hash depends on every card
  hash = (hash ^ (hash >> 30)) * 0xBF58476D1CE4E5B9ull;
  hash = (hash ^ (hash >> 27)) * 0x94D049BB133111EBull;
  return hash ^ (hash >> 31);
}

}  // namespace

CardChoice erraticChooseCard(const GameState& state, PlayerState& me, const PlayerState& opponent) {
  assert(!me.hand.empty());
  const CardChoice classic = chooseCard(state, me, opponent);
  const std::uint64_t hash = positionHash(state, me, opponent);
  if (hash % randomMoveEvery != 0) {
    return classic;
  }
  std::vector<CardChoice> moves;
  for (int position = 1; position <= me.hand.length(); ++position) {
    const auto at = static_cast<std::uint16_t>(position);
    if (canPlayCard(position, me, opponent)) {
      moves.push_back({at, false});
    }
    moves.push_back({at, true});
  }
  return moves[(hash / randomMoveEvery) % moves.size()];
}

}  // namespace tolva

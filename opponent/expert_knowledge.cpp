#include "opponent/expert_knowledge.h"

#include "engine/table_events.h"

namespace tolva {

namespace {

SeatId otherSeat(SeatId seat) {
  return seat == SeatId::User ? SeatId::Computer : SeatId::User;
}

std::uint64_t mix(std::uint64_t hash, std::uint64_t value) {
  hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
  return hash;
}

std::uint64_t mixCards(std::uint64_t hash, const CardString& cards) {
  hash = mix(hash, static_cast<std::uint64_t>(cards.length()));
  for (CardCode card : cards) {
    hash = mix(hash, static_cast<std::uint64_t>(index(card)));
  }
  return hash;
}

std::uint64_t mixSeat(std::uint64_t hash, const PlayerState& seat) {
  for (const CardString* pile :
       {&seat.battlePile, &seat.speedPile, &seat.distancePile, &seat.safetyPile}) {
    hash = mixCards(hash, *pile);
  }
  for (int figure :
       {int{seat.mileage}, int{seat.twoHundredsPlayed}, int{seat.coupFourrePoints}, int{seat.total},
        int{seat.hazardPending}, int{seat.rightOfWayPlayed}, int{seat.stuck}}) {
    hash = mix(hash, static_cast<std::uint64_t>(figure));
  }
  return hash;
}

}  // namespace

SeatKnowledge seatKnowledge(const GameState& state, const PlayerState& me,
                            const PlayerState& opponent) {
  SeatKnowledge knowledge;
  knowledge.me = state.idOf(me);
  knowledge.hidden = hiddenCounts(state, tallyHand(me));
  knowledge.drawPileLength = state.drawPile.length();
  knowledge.opponentHandLength = opponent.hand.length();

  GameState& table = knowledge.table;
  table.seat(knowledge.me) = me;
  PlayerState& other = table.seat(otherSeat(knowledge.me));
  other = opponent;
  other.hand.clear();
  other.playableCards.clear();  // the other seat's scratch would tell what it holds
  other.holdBack = false;
  table.cardTable = state.cardTable;
  table.events = &nullTableEvents();
  table.chooseCard = nullptr;
  return knowledge;
}

std::uint64_t knowledgeFingerprint(const SeatKnowledge& knowledge) {
  std::uint64_t hash = knowledge.me == SeatId::User ? 1 : 2;
  const PlayerState& me = knowledge.table.seat(knowledge.me);
  hash = mixCards(hash, me.hand);
  hash = mixSeat(hash, me);
  hash = mixSeat(hash, knowledge.table.seat(otherSeat(knowledge.me)));
  for (int code = 0; code < playingCardCodes; ++code) {
    hash = mix(hash, static_cast<std::uint64_t>(knowledge.hidden.count[code]));
  }
  hash = mix(hash, static_cast<std::uint64_t>(knowledge.drawPileLength));
  return mix(hash, static_cast<std::uint64_t>(knowledge.opponentHandLength));
}

std::uint64_t SampleRandom::next() {
  // splitmix64
  state_ += 0x9E3779B97F4A7C15ull;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

void dealHiddenCards(const SeatKnowledge& knowledge, GameState& world, SampleRandom& random) {
  CardString pool;
  for (int code = 0; code < playingCardCodes; ++code) {
    for (int copy = 0; copy < knowledge.hidden.count[code]; ++copy) {
      pool.append(cardCode(code));
    }
  }
  for (int i = pool.length(); i > 1; --i) {
    const int j = random.below(i) + 1;
    const CardCode card = pool[i];
    pool[i] = pool[j];
    pool[j] = card;
  }
  PlayerState& other = world.seat(knowledge.me == SeatId::User ? SeatId::Computer : SeatId::User);
  other.hand.clear();
  world.drawPile.clear();
  // In a real game the pool holds exactly the cards of both; the other hand is served first.
  int next = 1;
  for (; next <= pool.length() && other.hand.length() < knowledge.opponentHandLength; ++next) {
    other.hand.append(pool[next]);
  }
  for (; next <= pool.length() && world.drawPile.length() < knowledge.drawPileLength; ++next) {
    world.drawPile.append(pool[next]);
  }
}

}  // namespace tolva

/*
 * Builds what one seat can know of a position and deals the cards it cannot see into a world that
 * agrees with it. `seatKnowledge` keeps the seat's own state in full, but only the other seat's
 * table, the counts of hidden cards and the hand's moves. `knowledgeFingerprint` hashes all of
 * that to seed `SampleRandom`, so the same knowledge always yields the same sequence of worlds.
 * Each call to `dealHiddenCards` then shuffles the hidden cards again and refills the other hand
 * and the draw pile in the given world.
 */
#include "opponent/expert_knowledge.h"

#include <algorithm>

#include "engine/rules.h"
#include "engine/table_events.h"
#include "opponent/position_hash.h"

namespace tolva {

namespace {

SeatId otherSeat(SeatId seat) {
  return seat == SeatId::User ? SeatId::Computer : SeatId::User;
}

// What every seat sees of `seat`: its table. Hashes the fields `tableOf` copies.
std::uint64_t mixTable(std::uint64_t hash, const PlayerState& seat) {
  for (const CardString* pile :
       {&seat.battlePile, &seat.speedPile, &seat.distancePile, &seat.safetyPile}) {
    hash = mixCards(hash, *pile);
  }
  for (int figure :
       {int{seat.mileage}, int{seat.twoHundredsPlayed}, int{seat.coupFourrePoints}, int{seat.total},
        int{seat.hazardPending}, index(seat.pendingHazard), int{seat.rightOfWayPlayed}}) {
    hash = mixHash(hash, static_cast<std::uint64_t>(figure));
  }
  return hash;
}

// Whether a seat holding `seat.hand` is stuck, as the turn engine works it out after a play: the
// draw pile is empty and no card of the hand can be played. An empty hand passes, and a pass
// sets the flag.
bool stuckWith(const GameState& world, const PlayerState& seat, const PlayerState& opponent) {
  // While cards remain to draw a seat is never stuck, whatever its hand holds.
  if (!world.drawPile.empty()) {
    return false;
  }
  const CodeBits playable = playableCodes(seat, opponent);
  return std::none_of(seat.hand.begin(), seat.hand.end(),
                      [playable](CardCode card) { return holdsCode(playable, card); });
}

}  // namespace

// The copy leaves the hand, and every field not named here, at a default-constructed
// `PlayerState`'s values, so nothing hidden leaks into the knowledge.
PlayerState tableOf(const PlayerState& seat) {
  PlayerState table;
  table.name = seat.name;
  table.battlePile = seat.battlePile;
  table.speedPile = seat.speedPile;
  table.distancePile = seat.distancePile;
  table.safetyPile = seat.safetyPile;
  table.twoHundredsPlayed = seat.twoHundredsPlayed;
  table.mileage = seat.mileage;
  table.coupFourrePoints = seat.coupFourrePoints;
  table.hazardPending = seat.hazardPending;
  table.pendingHazard = seat.pendingHazard;
  table.rightOfWayPlayed = seat.rightOfWayPlayed;
  table.total = seat.total;
  return table;
}

SeatKnowledge seatKnowledge(const GameState& state, const PlayerState& me,
                            const PlayerState& opponent) {
  SeatKnowledge knowledge;
  knowledge.me = state.idOf(me);
  knowledge.hidden = hiddenCounts(state, tallyHand(me));
  knowledge.drawPileLength = state.drawPile.length();
  knowledge.opponentHandLength = opponent.hand.length();
  knowledge.moves = state.handMoves;
  knowledge.table.seat(knowledge.me) = me;
  // Only the other seat goes through `tableOf`; its hand stays empty until a dealing fills it.
  knowledge.table.seat(otherSeat(knowledge.me)) = tableOf(opponent);
  knowledge.table.cardTable = state.cardTable;
  knowledge.table.events = &nullTableEvents();
  return knowledge;
}

std::uint64_t knowledgeFingerprint(const SeatKnowledge& knowledge) {
  // Seeding with 1 or 2 keeps the same cards seen from the two seats from giving the same
  // fingerprint.
  std::uint64_t hash = knowledge.me == SeatId::User ? 1 : 2;
  const PlayerState& me = knowledge.table.seat(knowledge.me);
  hash = mixCards(hash, me.hand);
  hash = mixHash(hash, static_cast<std::uint64_t>(me.stuck));
  hash = mixTable(hash, me);
  hash = mixTable(hash, knowledge.table.seat(otherSeat(knowledge.me)));
  for (int code = 0; code < playingCardCodes; ++code) {
    hash = mixHash(hash, static_cast<std::uint64_t>(knowledge.hidden.count[code]));
  }
  for (const SeenMove& move : knowledge.moves) {
    // Each field of a move gets its own byte (discard at bit 0, position at 8, card at 16, seat
    // from 24), so two different moves pack to different numbers while position and card index
    // stay below 256.
    hash = mixHash(hash, static_cast<std::uint64_t>(move.seat) << 24 |
                             static_cast<std::uint64_t>(index(move.card)) << 16 |
                             static_cast<std::uint64_t>(move.position) << 8 |
                             static_cast<std::uint64_t>(move.discard));
  }
  hash = mixHash(hash, static_cast<std::uint64_t>(knowledge.drawPileLength));
  return mixHash(hash, static_cast<std::uint64_t>(knowledge.opponentHandLength));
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
  // A Fisher–Yates shuffle over 1-based positions: position i swaps with a j from 1 to i, e.g.
  // with three cards, 3 swaps with one of 1..3, then 2 with 1 or 2.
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
  // When the pool holds fewer cards than both need, the other hand is filled first and the draw
  // pile comes up short.
  for (; next <= pool.length() && other.hand.length() < knowledge.opponentHandLength; ++next) {
    other.hand.append(pool[next]);
  }
  for (; next <= pool.length() && world.drawPile.length() < knowledge.drawPileLength; ++next) {
    world.drawPile.append(pool[next]);
  }
  // An empty hand counts as stuck only when the draw pile is empty too; otherwise the hand is
  // tested against the playable codes.
  other.stuck = other.hand.empty() ? world.drawPile.empty()
                                   : stuckWith(world, other, world.seat(knowledge.me));
}

}  // namespace tolva

#pragma once
// What one seat can know when it decides, and the worlds that agree with it.
//
// The seat sees its own record, the other seat's table (`tableOf`), the hidden count of each card
// code, how many cards lie in the draw pile and in the other hand, and the hand's moves so far.
// `SeatKnowledge` is built from that list and nothing else, so a field added to the seat's record
// later stays unseen until it is listed. A world deals the hidden cards afresh to the other hand
// and the draw pile, and works out there what the other seat's hand decides (whether it is stuck).

#include <cstdint>

#include "engine/state.h"
#include "opponent/hidden_counts.h"

namespace tolva {

struct SeatKnowledge {
  GameState table;  // my record, the other seat's table, the card table; no draw pile
  SeatId me = SeatId::Computer;
  HiddenCounts hidden;
  int drawPileLength = 0;
  int opponentHandLength = 0;
  MoveLog moves;  // the plays and discards of the hand so far
  // Whether `moves` lead from the deal to the tables seen (`movesLeadToTables`); the other hand
  // is read from them only then.
  bool movesComplete = false;
};

// What every seat sees of `seat`: its piles, mileage, 200s played, coups fourres, the hazard
// waiting for its answer, right of way, total and name; a fresh record in every other field.
PlayerState tableOf(const PlayerState& seat);

SeatKnowledge seatKnowledge(const GameState& state, const PlayerState& me,
                            const PlayerState& opponent);

// A fingerprint of the knowledge: equal for positions the seat cannot tell apart.
std::uint64_t knowledgeFingerprint(const SeatKnowledge& knowledge);

// A small, fast generator with the same sequence on every platform.
class SampleRandom {
 public:
  explicit SampleRandom(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next();
  // A number in [0, 1).
  double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
  // A number in [0, n), n > 0.
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

 private:
  std::uint64_t state_;
};

// Fills `world` (a copy of `knowledge.table`) with one dealing of the hidden cards: the other hand
// and the draw pile get their known lengths, the cards in uniformly random order; the other
// seat's `stuck` is worked out from the hand dealt.
void dealHiddenCards(const SeatKnowledge& knowledge, GameState& world, SampleRandom& random);

}  // namespace tolva

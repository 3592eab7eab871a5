#pragma once
// What one seat can know when it decides, and the worlds that agree with it.
//
// The seat sees its own hand, every card on the table, the hidden count of each card code and how
// many cards lie in the draw pile and in the other hand. `SeatKnowledge` holds exactly that and
// nothing else: the other hand and the draw pile are left empty, so whatever works from it cannot
// read them. A world deals the hidden cards afresh to the other hand and the draw pile.

#include <cstdint>

#include "engine/state.h"
#include "opponent/hidden_counts.h"

namespace tolva {

struct SeatKnowledge {
  GameState table;  // both seats and the card table; the other hand and the draw pile empty
  SeatId me = SeatId::Computer;
  HiddenCounts hidden;
  int drawPileLength = 0;
  int opponentHandLength = 0;
};

SeatKnowledge seatKnowledge(const GameState& state, const PlayerState& me,
                            const PlayerState& opponent);

// A fingerprint of the knowledge: equal for positions the seat cannot tell apart.
std::uint64_t knowledgeFingerprint(const SeatKnowledge& knowledge);

// A small, fast generator with the same sequence on every platform.
class SampleRandom {
 public:
  explicit SampleRandom(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next();
  // A number in [0, n), n > 0.
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

 private:
  std::uint64_t state_;
};

// Fills `world` (a copy of `knowledge.table`) with one dealing of the hidden cards: the other hand
// and the draw pile get their known lengths, the cards in uniformly random order.
void dealHiddenCards(const SeatKnowledge& knowledge, GameState& world, SampleRandom& random);

}  // namespace tolva

#pragma once
// Positions recorded from seeded computer-against-computer hands, for the benchmarks of the
// computer players' decisions: every position at which the classic player was asked to choose.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/state.h"
#include "engine/turn.h"
#include "opponent/choose_card.h"

namespace tolva::bench {

struct Snapshot {
  GameState state;
  bool userMoves;
};

// Every position at which a choice was asked for in `hands` hands from `seed`; the snapshots
// keep no link to a player (their `chooseCard` is empty).
inline std::vector<Snapshot> recordPositions(std::uint32_t seed, int hands) {
  static std::vector<Snapshot>* sink = nullptr;
  std::vector<Snapshot> positions;
  sink = &positions;
  GameState state;
  state.randomSeed = seed;
  state.chooseCard = [](const GameState& s, PlayerState& me, const PlayerState& opponent) {
    sink->push_back({s, &me == &s.userSeat});
    return chooseCard(s, me, opponent);
  };
  startNewGame(state);
  for (int h = 0; h < hands; ++h) {
    PlayerState* mover = &state.userSeat;
    PlayerState* other = &state.computerSeat;
    while (!endsHand(computerTurn(state, *mover, *other))) {
      std::swap(mover, other);
    }
    dealHand(state);
  }
  for (Snapshot& s : positions) {
    s.state.chooseCard = nullptr;
  }
  return positions;
}

}  // namespace tolva::bench

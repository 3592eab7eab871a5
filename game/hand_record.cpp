/*
 * Takes a hand's starting snapshot from the game state and appends moves. Two back-to-back
 * switches of the open hand cancel each other instead of growing the record.
 */
#include "game/hand_record.h"

namespace tolva {

HandStart handStartOf(const GameState& state) {
  return {state.randomSeed,    state.userSeat.total,  state.computerSeat.total,
          state.rolesReversed, state.userSeat.faceUp, state.computerSeat.faceUp};
}

void recordMove(HandRecord& record, const Move& move) {
  if (move.kind == MoveKind::ShowOpponentCards && !record.moves.empty() &&
      record.moves.back().kind == MoveKind::ShowOpponentCards) {
    record.moves.pop_back();
    return;
  }
  record.moves.push_back(move);
}

}  // namespace tolva

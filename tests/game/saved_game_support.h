#pragma once
// Saved games made without a screen: the first hand of a seed, played by the computer for both
// seats as the demonstration plays it, recorded as the game screens record it.

#include <cstdint>
#include <vector>

#include "engine/scoring.h"
#include "engine/table_events.h"
#include "engine/turn.h"
#include "game/current_game.h"
#include "game/hand_record.h"
#include "game/saved_game_format.h"
#include "opponent/choose_card.h"

namespace tolva {

// Records the hand's start and the computer's choices.
class HandRecorder final : public TableEvents {
 public:
  HandRecorder(const GameState& state, HandRecord& record) : state_(state), record_(record) {}
  void tableLaidOut() override { record_ = {handStartOf(state_), {}}; }
  void computerCardChosen(SeatId /*seat*/, int position, CardCode /*card*/, bool discard) override {
    recordMove(record_, {MoveKind::ComputerChoice, static_cast<std::uint8_t>(position), discard});
  }

 private:
  const GameState& state_;
  HandRecord& record_;
};

struct PlayedGame {
  GameState table;
  HandRecord hand;
  std::vector<std::uint8_t> bytes() const {
    return encodeSavedGame(OpponentKind::Classic, table, hand);
  }
};

// Seed `seed`'s first hand after `exchanges` exchanges of the demonstration, or at its end
// (scored, as the score sheet scores it) when it ends first; with `reversed` the human plays the
// computer's seat from the deal on, and the computer moves first.
inline PlayedGame playedGame(std::uint32_t seed, int exchanges, bool reversed = false) {
  PlayedGame game;
  GameState& state = game.table;
  HandRecorder recorder(state, game.hand);
  state.events = &recorder;
  state.chooseCard = chooseCard;
  state.randomSeed = seed;
  state.rolesReversed = reversed;
  state.userSeat.faceUp = !reversed;
  state.computerSeat.faceUp = reversed;
  startNewGame(state);
  for (int k = 0; k < exchanges && humanSeat(state).humanControlled; ++k) {
    recordMove(game.hand, {MoveKind::AutoplayHumanTurn});
    if (!endsHand(computerTurn(state, humanSeat(state), computerControlledSeat(state)))) {
      recordMove(game.hand, {MoveKind::AutoplayComputerTurn});
      computerTurn(state, computerControlledSeat(state), humanSeat(state));
    }
  }
  if (!humanSeat(state).humanControlled) {
    scoreHand(state.userSeat, state.computerSeat);
    scoreHand(state.computerSeat, state.userSeat);
  }
  state.events = &nullTableEvents();
  return game;
}

}  // namespace tolva

/*
 * Replays a hand record through the turn engine. replayHand installs recordedChoice as the state's
 * chooser and points activeCursor at its cursor, so the moves and the computer's choices are read
 * in order from one sequence. Any failed check throws Unplayable, which replayHand catches and
 * turns into false after restoring the chooser and the cursor. replaysToSavedTable replays onto a
 * fresh table without drawing and compares its encoding with the saved table's.
 */
#include "game/saved_game_replay.h"

#include <cstddef>

#include "engine/rules.h"
#include "engine/scoring.h"
#include "engine/turn.h"
#include "game/current_game.h"
#include "game/option_handlers.h"
#include "game/player_turn.h"

namespace tolva {

namespace {

// A record that does not play; caught by replayHand.
struct Unplayable {};

// Every check of the replay goes through here; the throw unwinds out of whatever engine call is in
// progress, back to replayHand.
void require(bool holds) {
  if (!holds) {
    throw Unplayable{};
  }
}

// The moves still to make; the computer's choices are read from it too.
struct ReplayCursor {
  const HandRecord* record = nullptr;
  std::size_t next = 0;

  bool atEnd() const { return next == record->moves.size(); }
  const Move& take() {
    require(!atEnd());
    return record->moves[next++];
  }
};

// The cursor of the replay in progress, read by recordedChoice, which as a chooseCard function is
// given no cursor of its own; replayHand saves and restores the previous value.
ReplayCursor* activeCursor = nullptr;

// The decision of the computer player, as the record has it.
CardChoice recordedChoice(const GameState& /*state*/, PlayerState& me,
                          const PlayerState& opponent) {
  // A record that runs out here, or that holds another kind of move where the engine asks for a
  // choice, is unplayable.
  const Move& move = activeCursor->take();
  require(move.kind == MoveKind::ComputerChoice && move.position <= me.hand.length());
  require(move.discard || canPlayCard(move.position, me, opponent));
  return {move.position, move.discard};
}

void startHand(GameState& state, const HandStart& start) {
  state.randomSeed = start.randomSeed;
  state.userSeat.total = start.userTotal;
  state.computerSeat.total = start.computerTotal;
  state.rolesReversed = start.rolesReversed;
  state.userSeat.faceUp = start.userFaceUp;
  state.computerSeat.faceUp = start.computerFaceUp;
  state.tableDealt = true;
}

void humanPlay(GameState& state, const Move& move) {
  PlayerState& human = humanSeat(state);
  require(move.position <= human.hand.length());
  require(move.discard || canPlayCard(move.position, human, computerControlledSeat(state)));
  playHumanCard(state, move.discard, move.position);
}

// One move of the record; every one of them needs a hand in play.
void replayMove(GameState& state, const Move& move, bool onScreen) {
  // A move made when the human seat is not human-controlled, as after the hand has ended, fails
  // here.
  require(humanSeat(state).humanControlled);
  switch (move.kind) {
    case MoveKind::HumanPlay:
      humanPlay(state, move);
      break;
    case MoveKind::ReverseRoles:
      reverseRoles(state, onScreen);
      break;
    case MoveKind::ShowOpponentCards:
      switchOpponentCards(state, onScreen);
      break;
    case MoveKind::AutoplayHumanTurn:
      computerTurn(state, humanSeat(state), computerControlledSeat(state));
      break;
    case MoveKind::AutoplayComputerTurn:
      computerTurn(state, computerControlledSeat(state), humanSeat(state));
      break;
    case MoveKind::ComputerChoice:
      // A choice met outside the engine's request for one is left over, so the record is
      // unplayable.
      require(false);
      break;
  }
}

void playRecord(GameState& state, ReplayCursor& cursor, bool onScreen) {
  dealHand(state);
  while (!cursor.atEnd()) {
    replayMove(state, cursor.take(), onScreen);
  }
}

}  // namespace

bool replayHand(GameState& state, const HandRecord& record, bool onScreen) {
  ReplayCursor cursor{&record};
  const ChooseCardFunction chooser = state.chooseCard;
  ReplayCursor* const outer = activeCursor;
  activeCursor = &cursor;
  state.chooseCard = recordedChoice;
  // The start is set before playRecord deals, so the deal begins from the recorded seed, totals
  // and roles.
  startHand(state, record.start);
  bool played = true;
  try {
    playRecord(state, cursor, onScreen);
  } catch (const Unplayable&) {
    played = false;
  }
  state.chooseCard = chooser;
  activeCursor = outer;
  return played;
}

bool replaysToSavedTable(const SavedGame& saved) {
  GameState replayed;
  replayed.userSeat.name = saved.table.userSeat.name;
  replayed.computerSeat.name = saved.table.computerSeat.name;
  replayed.soundOn = saved.table.soundOn;
  replayed.popOutOn = saved.table.popOutOn;
  if (!replayHand(replayed, saved.hand, false)) {
    return false;
  }
  // A hand that has ended is scored, as the saved table would be, before the two are compared.
  if (!humanSeat(replayed).humanControlled) {
    scoreHand(replayed.userSeat, replayed.computerSeat);
    scoreHand(replayed.computerSeat, replayed.userSeat);
  }
  // The computer player's scratch fields and the random state are whatever its decisions left; a
  // hazard no longer pending may be one of an earlier hand.
  replayed.randomSeed = saved.table.randomSeed;
  for (SeatId seat : {SeatId::User, SeatId::Computer}) {
    PlayerState& now = replayed.seat(seat);
    const PlayerState& kept = saved.table.seat(seat);
    now.playableCards = kept.playableCards;
    now.holdBack = kept.holdBack;
    if (!now.hazardPending) {
      now.pendingHazard = kept.pendingHazard;
    }
  }
  // Comparing encodings checks every field the file stores, in the form the file stores it.
  return encodeSavedGame(saved.opponent, replayed, saved.hand) ==
         encodeSavedGame(saved.opponent, saved.table, saved.hand);
}

}  // namespace tolva

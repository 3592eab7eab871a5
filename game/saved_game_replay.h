#pragma once
// A saved hand played again: the hand's start, its deal and every recorded move run through the
// turn engine, the computer's choices taken from the record. With the table screen listening the
// table is drawn exactly as it stood; with nobody listening the replay checks that the record
// leads to the saved table.

#include "game/hand_record.h"
#include "game/saved_game_format.h"

namespace tolva {

// Plays `record` on `state`, whose names and options are already those of the saved game:
// `state` takes the hand's start, deals and makes every move. `state.events` hears each moment;
// `onScreen` redraws what the options change on the table. False when the record does not play: a
// move with no hand in play, a card that is not there or may not be played, a choice left over
// or missing.
bool replayHand(GameState& state, const HandRecord& record, bool onScreen);

// Whether the record of `saved` leads, from its start, to exactly the saved table (scored, when
// the hand is over).
bool replaysToSavedTable(const SavedGame& saved);

}  // namespace tolva

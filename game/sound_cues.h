#pragma once
// Every sound of the game: square beeps on the speaker built from `tone` and `sweep`, and the
// named cues. The option "Sound On" silences them all; the timed pauses of a cue still pass.

#include "engine/table_events.h"

namespace tolva {

// Beeps `count` times at `frequency`, 50 ms each with no gap; nothing with the sound off or a
// count of 0 or less.
void tone(int frequency, int count);
// `count` runs of beeps rising from start + 200 in steps of 200 Hz up to the first step that
// reaches or passes `end`.
void sweep(int start, int end, int count);

void cueShuffle();
void cueHazard();
void cueRoll();
void cueCoupFourre();
void cueNearGoal();
void cueHandEnd();
void cueDraw();
void cueTurnEnd();
void cueSelect();
void cuePick();
void cueRefuse();
void cueHint(bool discard);
void cueKeyRefused();

// The cue the turn engine asks for.
void playCue(SoundCue cue);

}  // namespace tolva

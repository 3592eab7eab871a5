/*
 * Turns game events into beep patterns on the platform speaker. tone plays `count` beeps of 50 ms
 * at one pitch, sweep plays rising tones in steps of 200, and playCue maps each SoundCue to its
 * pattern. The select, pick, refuse, hint and key-refused cues have no case in playCue.
 */
#include "game/sound_cues.h"

#include "game/current_game.h"
#include "platform/platform.h"

namespace tolva {

namespace {

constexpr int BeepMilliseconds = 50;
constexpr int SweepStep = 200;
constexpr int CoupFourrePause = 300;

}  // namespace

void tone(int frequency, int count) {
  // Checked on every call, so a sweep with the sound off makes no sound and takes no time.
  if (!currentGame().soundOn) {
    return;
  }
  for (int beep = 0; beep < count; ++beep) {
    Sound(frequency);
    Delay(BeepMilliseconds);
    NoSound();
  }
}

void sweep(int start, int end, int count) {
  for (int run = 0; run < count; ++run) {
    // f is raised before each tone, so the first tone is start + 200 and the last is the first
    // value at or above end. For example, sweep(1000, 1500, 1) plays 1200, 1400 and 1600.
    for (int f = start; f < end;) {
      f += SweepStep;
      tone(f, 1);
    }
  }
}

void cueShuffle() {
  tone(50, 1);
}

void cueHazard() {
  tone(25, 6);
}

void cueRoll() {
  sweep(1000, 1500, 4);
}

// The pauses are timed waits, so a coup fourre takes its time with the sound off too.
void cueCoupFourre() {
  for (int round = 0; round < 3; ++round) {
    tone(4000, 2);
    Delay(CoupFourrePause);
    tone(4000, 2);
    Delay(CoupFourrePause);
  }
}

void cueNearGoal() {
  sweep(1000, 2000, 2);
}

void cueHandEnd() {
  sweep(500, 3000, 7);
}

void cueDraw() {
  tone(10000, 1);
}

void cueTurnEnd() {
  tone(4000, 1);
}

void cueSelect() {
  tone(12000, 1);
}

void cuePick() {
  tone(500, 3);
}

void cueRefuse() {
  tone(4000, 2);
}

void cueHint(bool discard) {
  tone(discard ? 2000 : 4000, 5);
}

void cueKeyRefused() {
  tone(4000, 1);
}

// There is no default, so a cue with no case here plays nothing.
void playCue(SoundCue cue) {
  switch (cue) {
    case SoundCue::Shuffle:
      cueShuffle();
      break;
    case SoundCue::Hazard:
      cueHazard();
      break;
    case SoundCue::Roll:
      cueRoll();
      break;
    case SoundCue::CoupFourre:
      cueCoupFourre();
      break;
    case SoundCue::NearGoal:
      cueNearGoal();
      break;
    case SoundCue::HandEnd:
      cueHandEnd();
      break;
    case SoundCue::Draw:
      cueDraw();
      break;
    case SoundCue::TurnEnd:
      cueTurnEnd();
      break;
  }
}

}  // namespace tolva

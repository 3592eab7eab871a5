/*
 * Turns engine notifications into text. Small functions map seats, destinations, sound cues and
 * markers to fixed words. RecordingEvents appends one space-separated line per notification to
 * lines, so a test can compare a whole sequence of events with an expected list. Cards appear as
 * their numeric codes.
 */
#pragma once
// Small helpers for the engine and opponent tests: a listener that records every notification as
// a line of text, and a chooser that plays scripted moves.

#include <sstream>
#include <string>
#include <vector>

#include "engine/state.h"
#include "engine/table_events.h"

namespace tolva::testing {

inline const char* seatName(SeatId seat) {
  return seat == SeatId::User ? "U" : "C";
}

inline const char* destinationName(Destination d) {
  switch (d) {
    case Destination::OwnBattle:
      return "OwnBattle";
    case Destination::OwnSpeed:
      return "OwnSpeed";
    case Destination::OpponentBattle:
      return "OpponentBattle";
    case Destination::OpponentSpeed:
      return "OpponentSpeed";
    case Destination::Distance:
      return "Distance";
    case Destination::Safety:
      return "Safety";
    case Destination::Discard:
      return "Discard";
  }
  // Reached only for a value outside the listed enumerators, which is then written as "?"; the
  // other name functions behave the same way.
  return "?";
}

inline const char* cueName(SoundCue cue) {
  switch (cue) {
    case SoundCue::Shuffle:
      return "cueShuffle";
    case SoundCue::Hazard:
      return "cueHazard";
    case SoundCue::Roll:
      return "cueRoll";
    case SoundCue::CoupFourre:
      return "cueCoupFourre";
    case SoundCue::NearGoal:
      return "cueNearGoal";
    case SoundCue::HandEnd:
      return "cueHandEnd";
    case SoundCue::Draw:
      return "cueDraw";
    case SoundCue::TurnEnd:
      return "cueTurnEnd";
  }
  return "?";
}

inline const char* markerName(Marker m) {
  switch (m) {
    case Marker::RollAfterRemedy:
      return "RollAfterRemedy";
    case Marker::RollOnRightOfWay:
      return "RollOnRightOfWay";
    case Marker::EndOfLimitOnRightOfWay:
      return "EndOfLimitOnRightOfWay";
    case Marker::RemedyOfSafety:
      return "RemedyOfSafety";
    case Marker::RollAfterSafety:
      return "RollAfterSafety";
  }
  return "?";
}

// Records every notification as one line, e.g. "leaves U 3 7 OwnBattle 0".
class RecordingEvents : public TableEvents {
 public:
  std::vector<std::string> lines;
  // When false, both draw lines and Draw cues are left out. Shuffle cues are left out unless
  // recordShuffles is set, though deckShuffled is recorded either way.
  bool recordDraws = true;
  bool recordShuffles = false;

  template <typename... T>
  void add(const T&... parts) {
    std::ostringstream line;
    int n = 0;
    ((line << (n++ ? " " : "") << parts), ...);
    lines.push_back(line.str());
  }
  // Cards are written as their table index, not their name.
  static int code(CardCode c) { return index(c); }

  void gameMenusEnabled() override { add("menus"); }
  void tableLaidOut() override { add("layout"); }
  void deckShuffled(const CardString&) override { add("shuffled"); }
  void cardDrawn(SeatId s, int position, CardCode card, int left, bool empty) override {
    if (recordDraws) {
      add("drawn", seatName(s), position, code(card), left, empty ? "empty" : "");
    }
  }
  void computerCardChosen(SeatId s, int position, CardCode card, bool discard) override {
    add("chosen", seatName(s), position, code(card), discard ? "discard" : "play");
  }
  void handClicksChanged(SeatId s) override { add("clicks", seatName(s)); }
  void cardLeavesHand(SeatId s, int position, CardCode card, Destination d, int slot) override {
    add("leaves", seatName(s), position, code(card), destinationName(d), slot);
  }
  void markerShown(SeatId s, Marker m, CardCode card) override {
    add("marker", seatName(s), markerName(m), code(card));
  }
  void coupFourreUndone(SeatId s, Column column, CardCode shown, CardCode hazard) override {
    // Any column other than Battle is written as Speed.
    add("coupFourre", seatName(s), column == Column::Battle ? "Battle" : "Speed", code(shown),
        code(hazard));
  }
  void mileageChanged(SeatId s, int mileage) override { add("mileage", seatName(s), mileage); }
  void statusShown(SeatId s, CardCode card, bool discarded) override {
    // A discarded card is written as red, a played one as black.
    add("status", seatName(s), code(card), discarded ? "red" : "black");
  }
  void handClosedUp(SeatId s, int removed) override { add("closeUp", seatName(s), removed); }
  void playCompleted(SeatId s, bool discard, int position, CardCode card, PlayResult r) override {
    add("completed", seatName(s), discard ? "discard" : "play", position, code(card),
        resultName(r));
  }
  void turnPassed(SeatId s, PlayResult r) override { add("pass", seatName(s), resultName(r)); }
  void tripCompleted(SeatId s) override { add("trip", seatName(s)); }
  void handOver(bool trip, SeatId s) override {
    add("handOver", trip ? "trip" : "blocked", seatName(s));
  }
  void cue(SoundCue c) override {
    if (c == SoundCue::Shuffle && !recordShuffles) {
      return;
    }
    if (c == SoundCue::Draw && !recordDraws) {
      return;
    }
    add(cueName(c));
  }
  void pause(int ms) override { add("pause", ms); }
};

// Sets every unseenCount as a fresh deal would.
inline void resetUnseen(GameState& state) {
  // Covers every code, the blank code too.
  for (auto& info : state.cardTable) {
    info.unseenCount = info.deckCount;
  }
}

}  // namespace tolva::testing

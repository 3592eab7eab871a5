/*
 * Implements the engine's TableEvents for the windowed game: each override turns one reported
 * moment into drawing, sound, a menu change or a recorded move. The object keeps only a reference
 * to the game state, which must outlive it.
 */
#pragma once
// What the table shows and sounds when the turn engine reports a moment of the game.

#include "engine/table_events.h"

namespace tolva {

class GameEvents final : public TableEvents {
 public:
  explicit GameEvents(GameState& state) : state_(state) {}

  void gameMenusEnabled() override;
  void tableLaidOut() override;
  void cardDrawn(SeatId seat, int position, CardCode card, int cardsLeft, bool pileEmpty) override;
  void computerCardChosen(SeatId seat, int position, CardCode card, bool discard) override;
  void handClicksChanged(SeatId seat) override;
  void cardLeavesHand(SeatId seat, int position, CardCode card, Destination destination,
                      int slot) override;
  void markerShown(SeatId seat, Marker marker, CardCode card) override;
  void coupFourreUndone(SeatId seat, Column column, CardCode shown, CardCode hazard) override;
  void mileageChanged(SeatId seat, int mileage) override;
  void statusShown(SeatId seat, CardCode card, bool discarded) override;
  void handClosedUp(SeatId seat, int removedPosition) override;
  void tripCompleted(SeatId seat) override;
  void handOver(bool tripCompleted, SeatId completedBy) override;
  void cue(SoundCue cue) override;
  void pause(int milliseconds) override;

 private:
  // Not owned; handed on to the table-screen calls that need the whole game, such as laying out
  // the table or closing up a hand.
  GameState& state_;
};

}  // namespace tolva

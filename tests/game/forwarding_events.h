#pragma once
// A listener that sits between the game and its table screen: it passes every notification on
// to the listener it replaced. Test watches derive from it and add to the notifications they
// care about.

#include "engine/table_events.h"

namespace tolva {

class ForwardingEvents : public TableEvents {
 public:
  // Puts this listener in front of the game's unless it is there already. Each start of the
  // program makes the game afresh, so call it on every poll.
  void attach(GameState& state) {
    if (state.events != this) {
      inner_ = state.events;
      state.events = this;
    }
  }

  void gameMenusEnabled() override { inner_->gameMenusEnabled(); }
  void tableLaidOut() override { inner_->tableLaidOut(); }
  void deckShuffled(const CardString& drawPile) override { inner_->deckShuffled(drawPile); }
  void cardDrawn(SeatId seat, int position, CardCode card, int cardsLeft, bool pileEmpty) override {
    inner_->cardDrawn(seat, position, card, cardsLeft, pileEmpty);
  }
  void computerCardChosen(SeatId seat, int position, CardCode card, bool discard) override {
    inner_->computerCardChosen(seat, position, card, discard);
  }
  void handClicksChanged(SeatId seat) override { inner_->handClicksChanged(seat); }
  void cardLeavesHand(SeatId seat, int position, CardCode card, Destination destination,
                      int slot) override {
    inner_->cardLeavesHand(seat, position, card, destination, slot);
  }
  void markerShown(SeatId seat, Marker marker, CardCode card) override {
    inner_->markerShown(seat, marker, card);
  }
  void coupFourreUndone(SeatId seat, Column column, CardCode shown, CardCode hazard) override {
    inner_->coupFourreUndone(seat, column, shown, hazard);
  }
  void mileageChanged(SeatId seat, int mileage) override { inner_->mileageChanged(seat, mileage); }
  void statusShown(SeatId seat, CardCode card, bool discarded) override {
    inner_->statusShown(seat, card, discarded);
  }
  void handClosedUp(SeatId seat, int removedPosition) override {
    inner_->handClosedUp(seat, removedPosition);
  }
  void playCompleted(SeatId seat, bool discard, int position, CardCode card,
                     PlayResult result) override {
    inner_->playCompleted(seat, discard, position, card, result);
  }
  void turnPassed(SeatId seat, PlayResult result) override { inner_->turnPassed(seat, result); }
  void tripCompleted(SeatId seat) override { inner_->tripCompleted(seat); }
  void handOver(bool tripCompleted, SeatId completedBy) override {
    inner_->handOver(tripCompleted, completedBy);
  }
  void cue(SoundCue cue) override { inner_->cue(cue); }
  void pause(int milliseconds) override { inner_->pause(milliseconds); }

 private:
  TableEvents* inner_ = &nullTableEvents();
};

}  // namespace tolva

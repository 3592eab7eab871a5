#pragma once
// A watch over the whole program for the long tests. It stands between the turn engine and the
// table screen, passes every notification on, and checks the game as it goes: the cards are
// conserved after every play and pass, and once a deal is done the window stack holds the menu
// bar and the table's windows and nothing else. It notes the heap in use at every deal and the
// most in use during each game.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <set>
#include <vector>

#include "../engine/conservation_checker.h"
#include "engine/table_events.h"
#include "game/current_game.h"
#include "game/table_screen.h"
#include "heap_in_use.h"
#include "ui/window_stack.h"

namespace tolva {

// The windows the table laid out, with the hand cards of both seats.
inline std::set<const Window*> tableWindowSet() {
  TableWindows& table = tableWindows();
  std::set<const Window*> windows = {table.reverseButton, table.hintButton, table.discardArea,
                                     table.drawPileArea};
  for (const SeatId id : {SeatId::User, SeatId::Computer}) {
    const SeatWindows& seat = table.seat(id);
    windows.insert({seat.battleArea, seat.handArea, seat.distanceArea, seat.safetyArea,
                    seat.statusLine, seat.nameLine});
    windows.insert(seat.cardWindow.begin() + 1, seat.cardWindow.end());
  }
  windows.erase(nullptr);
  return windows;
}

// The windows above the menu bar; none when the bar is not in the stack.
inline std::set<const Window*> windowsAboveMenuBar() {
  std::set<const Window*> windows;
  for (const Window* w = topWindow(); w != nullptr; w = w->below.get()) {
    if (w == &baseWindow()) {
      return windows;
    }
    windows.insert(w);
  }
  return {};
}

class GameWatch final : public TableEvents {
 public:
  // Room for the notes of a long run made at once, so that they do not grow the heap they watch.
  GameWatch() {
    heapAtDeal.reserve(1 << 16);
    peakHeapOfGame.reserve(1 << 12);
  }

  // Puts the watch between the game and its table screen unless it is there already. Each start
  // of the program makes the game afresh, so call it on every poll.
  void attach(GameState& state) {
    if (state.events != this) {
      inner_ = state.events;
      state.events = this;
    }
  }

  // Runs at every deal before the heap is noted: a long test empties its logs here.
  std::function<void()> atDeal;
  long long deals = 0;
  long long plays = 0;
  std::vector<std::size_t> heapAtDeal;
  // The most heap in use at any play of each game, game by game.
  std::vector<std::size_t> peakHeapOfGame;

  void gameMenusEnabled() override { inner_->gameMenusEnabled(); }
  void tableLaidOut() override { inner_->tableLaidOut(); }
  void deckShuffled(const CardString& drawPile) override {
    inner_->deckShuffled(drawPile);
    const GameState& state = currentGame();
    if (state.userSeat.total == 0 && state.computerSeat.total == 0 &&
        peakHeapOfGame.size() < peakHeapOfGame.capacity()) {
      peakHeapOfGame.push_back(0);
    }
    checker_.deckShuffled(drawPile);
    if (atDeal) {
      atDeal();
    }
    if (heapAtDeal.size() < heapAtDeal.capacity()) {
      heapAtDeal.push_back(heapInUse());
    }
    ++deals;
    cardsToDeal_ = DealtCards;
  }
  void cardDrawn(SeatId seat, int position, CardCode card, int cardsLeft, bool pileEmpty) override {
    inner_->cardDrawn(seat, position, card, cardsLeft, pileEmpty);
    if (cardsToDeal_ > 0 && --cardsToDeal_ == 0) {
      checkDealtTable();
    }
  }
  void computerCardChosen(SeatId seat, int position, CardCode card, bool discard) override {
    inner_->computerCardChosen(seat, position, card, discard);
  }
  void handClicksChanged(SeatId seat) override { inner_->handClicksChanged(seat); }
  void cardLeavesHand(SeatId seat, int position, CardCode card, Destination destination,
                      int slot) override {
    inner_->cardLeavesHand(seat, position, card, destination, slot);
    checker_.cardLeavesHand(seat, position, card, destination, slot);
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
    checker_.playCompleted(seat, discard, position, card, result);
    ++plays;
    if (!peakHeapOfGame.empty()) {
      peakHeapOfGame.back() = std::max(peakHeapOfGame.back(), heapInUse());
    }
  }
  void turnPassed(SeatId seat, PlayResult result) override {
    inner_->turnPassed(seat, result);
    checker_.turnPassed(seat, result);
  }
  void tripCompleted(SeatId seat) override { inner_->tripCompleted(seat); }
  void handOver(bool tripCompleted, SeatId completedBy) override {
    inner_->handOver(tripCompleted, completedBy);
  }
  void cue(SoundCue cue) override { inner_->cue(cue); }
  void pause(int milliseconds) override { inner_->pause(milliseconds); }

 private:
  static constexpr int DealtCards = 13;

  void checkDealtTable() {
    const std::set<const Window*> table = tableWindowSet();
    const std::set<const Window*> stack = windowsAboveMenuBar();
    if (baseWindow().below != nullptr || stack != table) {
      ADD_FAILURE() << "after deal " << deals << " the stack holds " << stack.size()
                    << " windows above the menu bar where the table has " << table.size();
    }
  }

  TableEvents* inner_ = &nullTableEvents();
  ::tolva::testing::ConservationChecker checker_{currentGame()};
  int cardsToDeal_ = 0;
};

}  // namespace tolva

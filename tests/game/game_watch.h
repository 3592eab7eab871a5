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
#include "forwarding_events.h"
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

class GameWatch final : public ForwardingEvents {
 public:
  // Room for the notes of a long run made at once, so that they do not grow the heap they watch.
  GameWatch() {
    heapAtDeal.reserve(1 << 16);
    peakHeapOfGame.reserve(1 << 12);
  }

  // Runs at every deal before the heap is noted: a long test empties its logs here.
  std::function<void()> atDeal;
  long long deals = 0;
  long long plays = 0;
  std::vector<std::size_t> heapAtDeal;
  // The most heap in use at any play of each game, game by game.
  std::vector<std::size_t> peakHeapOfGame;

  void deckShuffled(const CardString& drawPile) override {
    ForwardingEvents::deckShuffled(drawPile);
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
    ForwardingEvents::cardDrawn(seat, position, card, cardsLeft, pileEmpty);
    if (cardsToDeal_ > 0 && --cardsToDeal_ == 0) {
      checkDealtTable();
    }
  }
  void cardLeavesHand(SeatId seat, int position, CardCode card, Destination destination,
                      int slot) override {
    ForwardingEvents::cardLeavesHand(seat, position, card, destination, slot);
    checker_.cardLeavesHand(seat, position, card, destination, slot);
  }
  void playCompleted(SeatId seat, bool discard, int position, CardCode card,
                     PlayResult result) override {
    ForwardingEvents::playCompleted(seat, discard, position, card, result);
    checker_.playCompleted(seat, discard, position, card, result);
    ++plays;
    if (!peakHeapOfGame.empty()) {
      peakHeapOfGame.back() = std::max(peakHeapOfGame.back(), heapInUse());
    }
  }
  void turnPassed(SeatId seat, PlayResult result) override {
    ForwardingEvents::turnPassed(seat, result);
    checker_.turnPassed(seat, result);
  }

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

  ::tolva::testing::ConservationChecker checker_{currentGame()};
  int cardsToDeal_ = 0;
};

}  // namespace tolva

/*
 * Acts as the table-events listener of the property tests. It tallies each card that leaves a hand
 * and resets that tally on every shuffle. It runs the full check after each completed play and
 * each pass, reading hands and draw pile straight from the watched state. Its counters of checks,
 * passes and undone coups fourrés let a test show that random play reached those paths.
 */
#pragma once
// The invariants of the property tests, checked after every play, discard and pass: every
// physical card is in a hand or the draw pile, or has been played or discarded exactly once; the
// unseen counts are exactly the copies in the hands and the draw pile, never below 0.

#include <gtest/gtest.h>

#include <array>

#include "engine/state.h"
#include "engine/table_events.h"

namespace tolva::testing {

class ConservationChecker : public TableEvents {
 public:
  // Only a reference is held, so the state must outlive the checker.
  explicit ConservationChecker(const GameState& state) : state_(state) {}

  long long checks = 0;
  long long passes = 0;
  long long coupFourres = 0;
  bool failed = false;

  void deckShuffled(const CardString& drawPile) override {
    // A shuffle starts a new deal with every card back in the draw pile, so nothing counts as
    // played any more.
    played_.fill(0);
    if (drawPile.length() != deckSize) {
      fail("the shuffled deck does not hold 101 cards");
    }
  }
  void cardLeavesHand(SeatId, int, CardCode card, Destination, int) override {
    // Every card that leaves a hand counts once, whatever its destination, discards included.
    played_[index(card)] += 1;
  }
  void coupFourreUndone(SeatId, Column, CardCode, CardCode) override { ++coupFourres; }
  void playCompleted(SeatId, bool, int, CardCode, PlayResult) override { check(); }
  void turnPassed(SeatId seat, PlayResult) override {
    ++passes;
    // A pass is expected only once both the seat's hand and the draw pile are empty.
    if (!state_.seat(seat).hand.empty()) {
      fail("a seat passed with cards in its hand");
    }
    if (!state_.drawPile.empty()) {
      fail("a seat passed while the draw pile lasts");
    }
    check();
  }

  void check() {
    ++checks;
    std::array<int, cardCodeCount> inPlay{};
    for (CardCode c : state_.userSeat.hand) {
      inPlay[index(c)] += 1;
    }
    for (CardCode c : state_.computerSeat.hand) {
      inPlay[index(c)] += 1;
    }
    for (CardCode c : state_.drawPile) {
      inPlay[index(c)] += 1;
    }
    int physical = 0;
    // Only the playing codes are compared with their deck counts. The blank code is checked on its
    // own below.
    for (int code = 0; code < playingCardCodes; ++code) {
      const CardInfo& info = state_.cardTable[code];
      physical += inPlay[code] + played_[code];
      // For a code with deckCount 6, two copies in hands, one in the pile and three played
      // balance. Any other split fails.
      if (inPlay[code] + played_[code] != info.deckCount) {
        fail("card " + std::to_string(code) + " is not accounted for");
      }
      if (info.unseenCount != inPlay[code]) {
        fail("unseenCount of " + std::to_string(code) + " is not the copies in hands and pile");
      }
      if (info.unseenCount < 0) {
        fail("unseenCount below 0");
      }
    }
    if (physical != deckSize) {
      fail("not 101 physical cards");
    }
    if (inPlay[index(CardCode::BlankCard)] != 0) {
      fail("a BlankCard in play");
    }
    for (const PlayerState* seat : {&state_.userSeat, &state_.computerSeat}) {
      if (seat->hand.length() > 7) {
        fail("a hand holds more than 7 cards");
      }
      if (seat->mileage > tripLength || seat->mileage < 0) {
        fail("mileage out of range");
      }
      int km = 0;
      for (CardCode c : seat->distancePile) {
        km += kmOf(c);
      }
      if (km != seat->mileage) {
        fail("mileage is not the sum of the distance pile");
      }
      if (seat->twoHundredsPlayed > 2) {
        fail("more than two 200s");
      }
    }
  }

 private:
  void fail(const std::string& what) {
    // Only the first failure is reported, tagged with the number of the check it came from. failed
    // then stays set, so a test loop can stop.
    if (!failed) {
      ADD_FAILURE() << what << " (check " << checks << ")";
    }
    failed = true;
  }
  const GameState& state_;
  std::array<int, cardCodeCount> played_{};
};

}  // namespace tolva::testing

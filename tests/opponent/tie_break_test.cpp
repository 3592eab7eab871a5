// The classic rules' tie-breaks: in each position two cards are equally good by the rule that
// picks, and the rule's own order decides (the card order, or the hand's order). A turned
// comparison in a rule changes the row's answer.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "opponent/choose_card.h"
#include "opponent_test_support.h"

namespace tolva {
namespace {

using enum CardCode;
using testing::Position;

// One row: a name streamed on failure, a setup that edits a fresh Position, and the choice
// chooseCard must return, with positions counted from 1.
struct TieCase {
  std::string name;
  std::function<void(Position&)> setUp;
  CardChoice expected;
};

// Each row ties two cards under one rule, and its expected position shows which order broke the
// tie.
TEST(ClassicTieBreaks, TheRulesOwnOrderDecides) {
  const std::vector<TieCase> cases = {
      {"two hazards, as many remedies hidden each: the first in card order",
       [](Position& p) {
         p.me.mileage = 100;
         p.opponent.mileage = 100;
         p.me.hand = {Km25, Accident, FlatTire, Km50};
         // Four of each remedy hidden ties the hazards; the expected {3, false} is FLAT TIRE, so
         // it precedes ACCIDENT in card order though it comes later in the hand.
         p.setHidden(SpareTire, 4);
         p.setHidden(Repairs, 4);
       },
       {3, false}},
      {"two hazards, one remedy fewer hidden for the later: the later",
       [](Position& p) {
         p.me.mileage = 100;
         p.opponent.mileage = 100;
         p.me.hand = {Km25, Accident, FlatTire, Km50};
         p.setHidden(SpareTire, 4);
         // One REPAIRS fewer hidden breaks the tie toward ACCIDENT at position 2.
         p.setHidden(Repairs, 3);
       },
       {2, false}},
      {"two hazards the other seat cannot answer with a safety: the first in card order",
       [](Position& p) {
         p.me.mileage = 100;
         p.opponent.mileage = 100;
         // Both safeties lie on my own table, so neither can be in the other seat's hand.
         p.me.safetyPile = {PunctureProof, DrivingAce};
         p.me.hand = {Km25, Accident, FlatTire, Km50};
       },
       {3, false}},
      {"two remedies: the first in card order",
       [](Position& p) {
         p.me.mileage = 100;
         p.opponent.mileage = 100;
         p.me.battlePile = {Roll, FlatTire};
         p.me.speedPile = {SpeedLimit};
         p.me.hand = {Km25, EndOfLimit, SpareTire};
       },
       {3, false}},
      {"finishing with two safeties in hand: the first in the hand",
       [](Position& p) {
         p.me.mileage = 600;
         // The expected choice is PUNCTURE PROOF at position 3, the first safety in the hand, not
         // the KM100 that would reach 700.
         p.me.hand = {Km100, Stop, PunctureProof, ExtraTank};
       },
       {3, false}},
      {"two threes of a kind to discard from: the first in card order",
       [](Position& p) {
         p.me.battlePile = {};
         p.opponent.battlePile = {};
         // The expected {4, true} discards the first FLAT TIRE, so FLAT TIRE comes before STOP in
         // card order.
         p.me.hand = {Stop, Stop, Stop, FlatTire, FlatTire, FlatTire, Km200};
       },
       {4, true}},
  };
  // A fresh Position for each row keeps one setup from leaking into the next.
  for (const TieCase& c : cases) {
    Position p;
    c.setUp(p);
    EXPECT_EQ(chooseCard(p.state, p.me, p.opponent), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace tolva

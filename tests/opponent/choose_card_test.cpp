/*
 * Checks chooseCard, which returns a CardChoice of a 1-based hand position and whether that card
 * is discarded rather than played. Each test builds a Position, sets piles, mileage and hand, and
 * compares the result. Several tests then change one card or one count and pick again, to show
 * which detail moves the choice. The last tests check what choosing leaves behind: unseen counts
 * and both hands as they were, and the playable cards sorted in me.playableCards.
 */
#include "opponent/choose_card.h"

#include <gtest/gtest.h>

#include "engine/rules.h"
#include "opponent_test_support.h"

namespace tolva {
namespace {

using enum CardCode;
using testing::Position;

// Passes `me` as non-const because chooseCard writes me.playableCards, as PlayableCardsAreSorted
// relies on.
CardChoice choose(Position& p) {
  return chooseCard(p.state, p.me, p.opponent);
}

// With an Accident on top of my battle pile, the DrivingAce at position 3 is chosen over every
// distance card and the Stop at position 1.
TEST(ChooseCard, SafetyAgainstAFreshHazardFirst) {
  Position p;
  p.me.battlePile = {Roll, Accident};
  p.me.hand = {Stop, Km25, DrivingAce, Km50, Km75, Km100, Km25};
  EXPECT_EQ(choose(p), (CardChoice{3, false}));  // row 1, before the STOP! of row 7
}

// The second hand differs only in a Roll where the Km50 stood, and that alone moves the choice
// away from the RightOfWay at position 3.
TEST(ChooseCard, RightOfWayOnAnEmptyBattlePileWithoutRoll) {
  Position p;
  p.me.battlePile = {};
  p.me.hand = {Km25, Km50, RightOfWay};
  EXPECT_EQ(choose(p), (CardChoice{3, false}));
  p.me.hand = {Km25, Roll, RightOfWay};
  EXPECT_NE(choose(p), (CardChoice{3, false}));  // with a ROLL! row 1 does not play it
}

// With no OUT OF GAS left hidden, the ExtraTank at position 2 is played although no hazard is on
// either battle pile.
TEST(ChooseCard, SafetyNoLongerNeeded) {
  Position p;
  p.opponent.battlePile = {};
  p.me.battlePile = {};
  p.me.hand = {Km25, ExtraTank, OutOfGas};
  p.setHidden(OutOfGas, 0);  // the last OUT OF GAS is in my hand
  EXPECT_EQ(choose(p), (CardChoice{2, false}));
}

// At 600 a Km100 would reach 700. The ExtraTank at position 3 goes first; with only Stops beside
// it, the Km100 at position 1 is played.
TEST(ChooseCard, FinishingPlaysTheSafetyFirst) {
  Position p;
  p.me.mileage = 600;
  p.me.hand = {Km100, Stop, ExtraTank, Stop, Stop, Stop};
  EXPECT_EQ(choose(p), (CardChoice{3, false}));
  p.me.hand = {Km100, Stop, Stop, Stop, Stop, Stop};
  EXPECT_EQ(choose(p), (CardChoice{1, false}));
}

// PunctureProof already lies in my safety pile, yet the FlatTire at position 2 is played as a
// hazard.
TEST(ChooseCard, UncounterableHazard) {
  Position p;
  p.me.safetyPile = {PunctureProof};
  p.me.hand = {Stop, FlatTire, Km25, Km25, Km25, Km25, Km25};
  p.me.mileage = 100;
  p.opponent.mileage = 100;
  EXPECT_EQ(choose(p), (CardChoice{2, false}));  // row 4, not the STOP! of row 7
}

// Only the outcome is checked: with a Stop on my battle pile and the opponent at 650, the choice
// must be a discard.
TEST(ChooseCard, SpeedLimitNeverAgainstAnOpponentAt650) {
  Position p;
  p.opponent.mileage = 650;
  p.me.mileage = 100;
  p.me.battlePile = {Roll, Stop};
  p.me.hand = {SpeedLimit, Stop, Stop, Stop, Stop, Stop, Stop};
  p.opponent.battlePile = {};
  CardChoice c = choose(p);
  EXPECT_TRUE(c.discard);
}

// Expects the Stop at position 2, not the SpeedLimit at position 1.
TEST(ChooseCard, StopIsNotReplacedBySpeedLimit) {
  Position p;
  p.me.mileage = 100;
  p.opponent.mileage = 100;
  p.me.hand = {SpeedLimit, Stop, Roll, Roll};
  p.setHidden(Roll, 10);
  p.setHidden(EndOfLimit, 1);
  p.me.battlePile = {Roll, Accident};  // nothing of mine to play but hazards
  EXPECT_EQ(choose(p), (CardChoice{2, false}));
}

TEST(ChooseCard, DistanceFirstWhenIAmAtZeroAndTheOpponentIsNot) {
  Position p;
  p.opponent.mileage = 100;
  p.me.hand = {Accident, Km50, Km25, Km25, Km25, Km25, Km25};
  EXPECT_EQ(choose(p), (CardChoice{2, false}));
  p.me.mileage = 50;
  EXPECT_EQ(choose(p), (CardChoice{1, false}));  // row 7: the hazard
}

// Both battle piles end in Stop, so nothing in this hand is playable and the choice must be a
// discard.
TEST(ChooseCard, NothingPlayableIsADiscard) {
  Position p;
  p.me.battlePile = {Roll, Stop};
  p.opponent.battlePile = {Roll, Stop};
  p.me.hand = {Km25, Km50, Gasoline, Stop, Km75, Km100, Km200};
  EXPECT_TRUE(choose(p).discard);
}

// The Rolls stand at positions 2 and 4, and the earlier copy is named.
TEST(ChooseCard, FirstOfTwoCopies) {
  Position p;
  p.me.battlePile = {Roll, Stop};
  p.me.hand = {Km25, Roll, Km50, Roll};
  EXPECT_EQ(choose(p), (CardChoice{2, false}));
}

// Copies the card table and both hands before the call, so any change chooseCard makes to them
// shows in the comparisons below.
TEST(ChooseCard, UnseenCountsAndOpponentUnchanged) {
  Position p;
  p.me.hand = {Km25, Roll, Stop, OutOfGas, Km200, Km200, RightOfWay};
  p.opponent.hand = {Km25};
  auto tableBefore = p.state.cardTable;
  PlayerState opponentBefore = p.opponent;
  CardString handBefore = p.me.hand;
  choose(p);
  for (int c = 0; c < cardCodeCount; ++c) {
    EXPECT_EQ(p.state.cardTable[c].unseenCount, tableBefore[c].unseenCount);
  }
  EXPECT_EQ(p.me.hand, handBefore);
  EXPECT_EQ(p.opponent.hand, opponentBefore.hand);
}

// From the hand Km200, Km25, ExtraTank, Stop, Km25, the expected order puts the hazard first, then
// the distance cards by value with duplicates kept, then the safety.
TEST(ChooseCard, PlayableCardsAreSorted) {
  Position p;
  p.me.hand = {Km200, Km25, ExtraTank, Stop, Km25};
  choose(p);
  EXPECT_EQ(p.me.playableCards, (CardString{Stop, Km25, Km25, Km200, ExtraTank}));
}

// Both seats are stopped and the opponent is at 600, a Km100 from 700.
TEST(ChooseCard, OpponentThreatensFinishPlaysASafety) {
  Position p;
  p.opponent.mileage = 600;
  p.me.battlePile = {Roll, Stop};
  p.opponent.battlePile = {Roll, Stop};
  p.me.hand = {Km25, Km25, ExtraTank, Km25, Km25, Km25, Km25};
  // ExtraTank: row 2 would take it only if no OUT OF GAS were hidden; row 5 plays it.
  EXPECT_EQ(choose(p), (CardChoice{3, false}));
}

}  // namespace
}  // namespace tolva

/*
 * Checks the discard helpers, each asked for one thing to throw away and answering std::nullopt
 * when it finds none. discardUseless answers with a 1-based hand position. discardSurplusDistance,
 * discardThreeOfAKind and discardFromPair answer with a card code. discardLastResort answers with
 * a DiscardPick, either a card or a position. Every call takes counts from the Position: p.tally()
 * and p.hidden(), the second adjusted with setHidden. The tests often change one field and call
 * again, so each expectation depends on the state the lines above leave behind.
 */
#include "opponent/discard_choice.h"

#include <gtest/gtest.h>

#include "opponent_test_support.h"

namespace tolva {
namespace {

using enum CardCode;
using testing::Position;

// The opponent's ExtraTank makes OUT OF GAS useless, so the first copy, at position 2, is named.
// In the second hand, 525 + 200 = 725 passes 700, so the Km200 at position 1 goes.
TEST(DiscardUseless, HazardAgainstAPlayedSafety) {
  Position p;
  p.opponent.safetyPile = {ExtraTank};
  p.me.hand = {Km25, OutOfGas, OutOfGas};
  EXPECT_EQ(discardUseless(p.me, p.opponent, p.tally(), p.hidden()), 2);
  p.me.hand = {Km200, Km25, OutOfGas};
  p.me.mileage = 525;
  EXPECT_EQ(discardUseless(p.me, p.opponent, p.tally(), p.hidden()), 1);  // an earlier useless card
}

// The same SpeedLimit is kept against an opponent at 625 and named at 650.
TEST(DiscardUseless, SpeedLimitAgainstAnOpponentAt650) {
  Position p;
  p.me.hand = {SpeedLimit};
  p.opponent.mileage = 625;
  EXPECT_EQ(discardUseless(p.me, p.opponent, p.tally(), p.hidden()), std::nullopt);
  p.opponent.mileage = 650;
  EXPECT_EQ(discardUseless(p.me, p.opponent, p.tally(), p.hidden()), 1);
}

// The opponent's top card is Stop and no Roll is hidden, so the Accident at position 1 is named.
TEST(DiscardUseless, HazardsWhenTheOpponentIsStoppedForGood) {
  Position p;
  p.me.hand = {Accident, RightOfWay};
  p.opponent.battlePile = {Roll, Stop};
  p.setHidden(Roll, 0);
  EXPECT_EQ(discardUseless(p.me, p.opponent, p.tally(), p.hidden()), 1);
}

// With RightOfWay played, the Roll at position 2 is named first. Once it is gone, the EndOfLimit,
// now at position 2, is named.
TEST(DiscardUseless, RollAndEndOfLimitWithRightOfWay) {
  Position p;
  p.me.hand = {Km25, Roll, EndOfLimit};
  p.me.safetyPile = {RightOfWay};
  EXPECT_EQ(discardUseless(p.me, p.opponent, p.tally(), p.hidden()), 2);
  p.me.hand = {Km25, EndOfLimit};
  EXPECT_EQ(discardUseless(p.me, p.opponent, p.tally(), p.hidden()), 2);
}

// No OUT OF GAS is hidden, so the Gasoline at position 2 has nothing to answer.
TEST(DiscardUseless, RemedyForAHazardThatCannotCome) {
  Position p;
  p.me.hand = {Km25, Gasoline};
  p.setHidden(OutOfGas, 0);
  EXPECT_EQ(discardUseless(p.me, p.opponent, p.tally(), p.hidden()), 2);
}

// With one hidden OUT OF GAS, one Gasoline is surplus and the first copy is named. Two hidden make
// both worth keeping.
TEST(DiscardUseless, MoreRemediesThanHiddenHazards) {
  Position p;
  p.me.hand = {Gasoline, Gasoline};
  p.setHidden(OutOfGas, 1);
  EXPECT_EQ(discardUseless(p.me, p.opponent, p.tally(), p.hidden()), 1);
  p.setHidden(OutOfGas, 2);
  EXPECT_EQ(discardUseless(p.me, p.opponent, p.tally(), p.hidden()), std::nullopt);
}

// The Roll at position 1 is named only while no Stop is hidden and my battle pile is in the state
// it is reset to below.
TEST(DiscardUseless, RollWhenNothingCanStopMe) {
  Position p;
  p.me.hand = {Roll, ExtraTank, PunctureProof, DrivingAce};
  p.setHidden(Stop, 0);
  EXPECT_EQ(discardUseless(p.me, p.opponent, p.tally(), p.hidden()), 1);
  p.me.battlePile = {Roll, Stop, Roll, OutOfGas, Gasoline};
  EXPECT_EQ(discardUseless(p.me, p.opponent, p.tally(), p.hidden()),
            std::nullopt);  // top not ROLL!
  p.me.battlePile = {Roll};
  p.setHidden(Stop, 1);
  EXPECT_EQ(discardUseless(p.me, p.opponent, p.tally(), p.hidden()), std::nullopt);
}

// The cases: 525 + 200 = 725 names the Km200 at position 2. At 450, three Km100 would make 750, so
// the first goes, but two, making 650, are kept. With two 200s already played, a Km200 is named.
// With one played, a second Km200 in hand is named, but a single one is kept.
TEST(DiscardUseless, DistanceCards) {
  Position p;
  p.me.mileage = 525;
  p.me.hand = {Km25, Km200};
  EXPECT_EQ(discardUseless(p.me, p.opponent, p.tally(), p.hidden()), 2);
  p.me.mileage = 450;
  p.me.hand = {Km100, Km100, Km100};
  EXPECT_EQ(discardUseless(p.me, p.opponent, p.tally(), p.hidden()), 1);
  p.me.hand = {Km100, Km100};
  EXPECT_EQ(discardUseless(p.me, p.opponent, p.tally(), p.hidden()), std::nullopt);
  p.me.mileage = 0;
  p.me.twoHundredsPlayed = 2;
  p.me.hand = {Km25, Km200};
  EXPECT_EQ(discardUseless(p.me, p.opponent, p.tally(), p.hidden()), 2);
  p.me.twoHundredsPlayed = 1;
  p.me.hand = {Km200, Km200};
  EXPECT_EQ(discardUseless(p.me, p.opponent, p.tally(), p.hidden()), 1);
  p.me.hand = {Km200, ExtraTank};
  EXPECT_EQ(discardUseless(p.me, p.opponent, p.tally(), p.hidden()), std::nullopt);
}

// At 400, 300 more is needed: Km100 + Km200 make it, leaving a Km100 and the Km75, and the Km100
// is named. Hand {Km100, Km75} makes only 175.
TEST(DiscardSurplusDistance, LeftOverFromTheExactCombination) {
  Position p;
  p.me.mileage = 400;
  p.me.hand = {Km100, Km100, Km200, Km75};
  EXPECT_EQ(discardSurplusDistance(p.me, p.tally()), Km100);
  p.me.hand = {Km100, Km200};
  EXPECT_EQ(discardSurplusDistance(p.me, p.tally()), std::nullopt);  // nothing left over
  p.me.hand = {Km100, Km75};
  EXPECT_EQ(discardSurplusDistance(p.me, p.tally()), std::nullopt);  // no combination
}

// Each case builds on the one before. At 300 the Km25 is named unless a SpeedLimit tops my speed
// pile, and again once EndOfLimit covers it. At 425 nothing is named. Three Stops name Stop. Three
// Rolls do not, but four do.
TEST(DiscardThreeOfAKind, Cases) {
  Position p;
  p.me.mileage = 300;
  p.me.hand = {Km75, Km25};
  EXPECT_EQ(discardThreeOfAKind(p.me, p.tally()), Km25);
  p.me.speedPile = {SpeedLimit};
  EXPECT_EQ(discardThreeOfAKind(p.me, p.tally()), std::nullopt);
  p.me.speedPile = {SpeedLimit, EndOfLimit};
  EXPECT_EQ(discardThreeOfAKind(p.me, p.tally()), Km25);
  p.me.mileage = 425;
  EXPECT_EQ(discardThreeOfAKind(p.me, p.tally()), std::nullopt);
  p.me.hand = {Stop, Km50, Stop, Stop};
  EXPECT_EQ(discardThreeOfAKind(p.me, p.tally()), Stop);
  p.me.hand = {Roll, Roll, Roll, Km50};
  EXPECT_EQ(discardThreeOfAKind(p.me, p.tally()), std::nullopt);
  p.me.hand = {Roll, Roll, Roll, Roll};
  EXPECT_EQ(discardThreeOfAKind(p.me, p.tally()), Roll);
}

// With 2 hidden of each, SpareTire is named over Gasoline. Raising the hidden Gasoline count to 3
// moves the choice to Gasoline.
TEST(DiscardFromPair, RemedyBeforeHazardHigherCodeOnEqualFigures) {
  Position p;
  p.me.hand = {Gasoline, Gasoline, SpareTire, SpareTire, Stop, Stop};
  p.setHidden(Gasoline, 2);
  p.setHidden(SpareTire, 2);
  EXPECT_EQ(discardFromPair(p.me, p.tally(), p.hidden()), SpareTire);
  p.setHidden(Gasoline, 3);
  EXPECT_EQ(discardFromPair(p.me, p.tally(), p.hidden()), Gasoline);
  p.me.hand = {Stop, Stop, Accident, Accident};
  EXPECT_EQ(discardFromPair(p.me, p.tally(), p.hidden()),
            Stop);  // Roll hidden 14 against REPAIRS 6
  p.me.hand.append(DrivingAce);
  p.me.hand.append(RightOfWay);
  EXPECT_EQ(discardFromPair(p.me, p.tally(), p.hidden()), std::nullopt);  // protected against both
}

// Three Rolls name Roll although a Gasoline pair is also held. Among distance cards, Km75 goes
// before Km100, and the Km25 goes under a SpeedLimit. A lone Km200 is kept, two are not, and at
// 525 a single Km100 is kept.
TEST(DiscardFromPair, ThreeRollsAndDistance) {
  Position p;
  p.me.hand = {Roll, Roll, Roll, Gasoline, Gasoline};
  p.setHidden(Gasoline, 5);
  EXPECT_EQ(discardFromPair(p.me, p.tally(), p.hidden()), Roll);
  p.me.hand = {Km75, Km100};
  EXPECT_EQ(discardFromPair(p.me, p.tally(), p.hidden()), Km75);
  p.me.hand = {Km200, Km25};
  p.me.speedPile = {SpeedLimit};
  EXPECT_EQ(discardFromPair(p.me, p.tally(), p.hidden()), Km25);  // no 75 in hand
  p.me.hand = {Km200};
  EXPECT_EQ(discardFromPair(p.me, p.tally(), p.hidden()), std::nullopt);  // a lone 200
  p.me.hand = {Km200, Km200};
  EXPECT_EQ(discardFromPair(p.me, p.tally(), p.hidden()), Km200);
  p.me.mileage = 525;
  p.me.hand = {Km100};
  EXPECT_EQ(discardFromPair(p.me, p.tally(), p.hidden()), std::nullopt);
}

// With no preference matching, the pick falls back to the last position of a five-card hand.
TEST(DiscardLastResort, TheLastPositionWhenNothingElse) {
  Position p;
  p.me.hand = {Accident, Km50, Roll, DrivingAce, Km100};
  EXPECT_EQ(discardLastResort(p.me, p.tally(), p.hidden()), DiscardPick::atPosition(5));
}

// Each case keeps any mileage set before it, so the cases from 600 on all run at mileage 600.
TEST(DiscardLastResort, Preferences) {
  Position p;
  p.me.hand = {Roll, Roll, Stop};
  EXPECT_EQ(discardLastResort(p.me, p.tally(), p.hidden()), DiscardPick::ofCard(Roll));
  p.me.hand = {Roll, Roll, EndOfLimit};
  p.setHidden(Roll, 2);  // a later END OF LIMIT with a figure at least the ROLL!'s replaces it
  EXPECT_EQ(discardLastResort(p.me, p.tally(), p.hidden()), DiscardPick::ofCard(EndOfLimit));
  p.me.hand = {Km100, Km75, Km50, Stop};
  EXPECT_EQ(discardLastResort(p.me, p.tally(), p.hidden()), DiscardPick::ofCard(Km50));
  p.me.hand = {Km100, Km100, Km75, Km75, Stop};
  EXPECT_EQ(discardLastResort(p.me, p.tally(), p.hidden()), DiscardPick::ofCard(Km75));
  p.me.mileage = 600;
  p.me.hand = {Km100, Km75, Km25, Stop};
  EXPECT_EQ(discardLastResort(p.me, p.tally(), p.hidden()), DiscardPick::ofCard(Stop));
  p.me.hand = {Km100, Km75, Km25, Gasoline};
  EXPECT_EQ(discardLastResort(p.me, p.tally(), p.hidden()), DiscardPick::ofCard(Gasoline));
  p.me.hand = {Km25, Km25, ExtraTank};
  EXPECT_EQ(discardLastResort(p.me, p.tally(), p.hidden()), DiscardPick::ofCard(Km25));
}

}  // namespace
}  // namespace tolva

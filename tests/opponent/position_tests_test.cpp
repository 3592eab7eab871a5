/*
 * Exercises the position checks on small hand-built positions: whether a safety is held or played
 * against a card, and whether the other seat is stopped for good, threatens to finish, or is held.
 * It also tests whether my hand covers the hazards still hidden. Each Position starts with every
 * card hidden, and setHidden adjusts one code so that n copies stay hidden from me, given my hand
 * at that moment. Most tests move one input across a boundary and expect the answer to flip.
 */
#include "opponent/position_tests.h"

#include <gtest/gtest.h>

#include "opponent_test_support.h"

namespace tolva {
namespace {

using enum CardCode;
using testing::Position;

// GASOLINE, ROLL and distance have no safety, so they get false even with all four safeties in
// hand, while OUT OF GAS is answered by EXTRA TANK.
TEST(HoldsSafetyAgainst, OnlyHazardsHaveSafeties) {
  PlayerState me;
  me.hand = {ExtraTank, PunctureProof, DrivingAce, RightOfWay};
  EXPECT_FALSE(holdsSafetyAgainst(Gasoline, me));
  EXPECT_FALSE(holdsSafetyAgainst(Roll, me));
  EXPECT_FALSE(holdsSafetyAgainst(Km25, me));
  EXPECT_TRUE(holdsSafetyAgainst(OutOfGas, me));
}

// STOP and SPEED LIMIT share RIGHT OF WAY as their safety: holdsSafetyAgainst counts it in hand or
// in the safety pile, playedSafetyAgainst only in the pile.
TEST(HoldsSafetyAgainst, StopAndSpeedLimitAskAboutRightOfWay) {
  PlayerState me;
  EXPECT_FALSE(holdsSafetyAgainst(Stop, me));
  me.safetyPile = {RightOfWay};
  EXPECT_TRUE(holdsSafetyAgainst(Stop, me));
  EXPECT_TRUE(holdsSafetyAgainst(SpeedLimit, me));
  EXPECT_TRUE(playedSafetyAgainst(SpeedLimit, me));
  me.safetyPile = {};
  me.hand = {RightOfWay};
  EXPECT_TRUE(holdsSafetyAgainst(SpeedLimit, me));
  EXPECT_FALSE(playedSafetyAgainst(SpeedLimit, me));
}

// With DRIVING ACE in my hand, an ACCIDENT stops the opponent for good only while no REPAIRS are
// hidden. With RIGHT OF WAY held and no ROLL hidden, it is also stuck after REPAIRS, but not with
// ROLL already on top.
TEST(OpponentStoppedForGood, Cases) {
  Position p;
  p.me.hand = {DrivingAce};
  p.setHidden(Repairs, 0);
  EXPECT_TRUE(opponentStoppedForGood(Accident, p.me, p.hidden()));
  p.setHidden(Repairs, 1);
  EXPECT_FALSE(opponentStoppedForGood(Accident, p.me, p.hidden()));
  p.me.hand = {RightOfWay};
  p.setHidden(Roll, 0);
  EXPECT_TRUE(opponentStoppedForGood(Accident, p.me, p.hidden()));  // cannot roll again
  EXPECT_TRUE(opponentStoppedForGood(Repairs, p.me, p.hidden()));
  EXPECT_FALSE(opponentStoppedForGood(Roll, p.me, p.hidden()));
  p.setHidden(Roll, 1);
  EXPECT_FALSE(opponentStoppedForGood(Repairs, p.me, p.hidden()));
}

// At 500 with one 200 played, a hidden 200 would finish the 700; none hidden, or two 200s already
// played, means no threat. Without a 200, 575 leaves 125 to go and is no threat, while 625 leaves
// 75 and is.
TEST(OpponentThreatensFinish, OnlyNearTheGoal) {
  Position p;
  p.opponent.mileage = 500;
  p.opponent.twoHundredsPlayed = 1;
  EXPECT_TRUE(opponentThreatensFinish(p.me, p.opponent, p.hidden()));  // a 200 is hidden
  p.setHidden(Km200, 0);
  EXPECT_FALSE(opponentThreatensFinish(p.me, p.opponent, p.hidden()));
  p.setHidden(Km200, 4);
  p.opponent.twoHundredsPlayed = 2;
  EXPECT_FALSE(opponentThreatensFinish(p.me, p.opponent, p.hidden()));
  p.opponent.twoHundredsPlayed = 0;
  p.opponent.mileage = 575;
  EXPECT_FALSE(opponentThreatensFinish(p.me, p.opponent, p.hidden()));
  p.opponent.mileage = 625;
  EXPECT_TRUE(opponentThreatensFinish(p.me, p.opponent, p.hidden()));
}

// Under a speed limit with FLAT TIRE on top and RIGHT OF WAY in my hand, the answer turns on my
// own mileage, 300 against 650, and then on whether a 50 is still hidden.
TEST(OpponentThreatensFinish, HazardOnTopUnderSpeedLimit) {
  Position p;
  p.opponent.mileage = 650;
  p.opponent.speedPile = {SpeedLimit};
  p.opponent.battlePile = {Roll, FlatTire};
  p.me.mileage = 300;
  p.me.hand = {RightOfWay};
  EXPECT_FALSE(opponentThreatensFinish(p.me, p.opponent, p.hidden()));  // step 3.5
  p.me.mileage = 650;
  EXPECT_TRUE(opponentThreatensFinish(p.me, p.opponent, p.hidden()));  // N: a 50 is hidden
  p.setHidden(Km50, 0);
  EXPECT_FALSE(opponentThreatensFinish(p.me, p.opponent, p.hidden()));
}

// A hazard on top whose safety is in my hand keeps the opponent from finishing at 600. A STOP with
// RIGHT OF WAY out of my hand counts as a threat.
TEST(OpponentThreatensFinish, HeldSafetyOrStop) {
  Position p;
  p.opponent.mileage = 600;
  p.opponent.battlePile = {Roll, FlatTire};
  p.me.hand = {PunctureProof};
  EXPECT_FALSE(opponentThreatensFinish(p.me, p.opponent, p.hidden()));
  p.opponent.battlePile = {Roll, Stop};
  p.me.hand = {RightOfWay};
  EXPECT_FALSE(opponentThreatensFinish(p.me, p.opponent, p.hidden()));  // I hold its safety
  p.me.hand = {};
  EXPECT_TRUE(opponentThreatensFinish(p.me, p.opponent, p.hidden()));  // STOP!: N
}

// The battle pile stays at ROLL while the speed pile changes: a standing limit with RIGHT OF WAY
// in my hand blocks the threat, and END OF LIMIT restores it. A battle pile ending in a remedy
// rather than ROLL removes it again.
TEST(OpponentThreatensFinish, NotAHazardOnTop) {
  Position p;
  p.opponent.mileage = 600;
  p.me.hand = {RightOfWay};
  p.opponent.speedPile = {SpeedLimit};
  EXPECT_FALSE(opponentThreatensFinish(p.me, p.opponent, p.hidden()));
  p.opponent.speedPile = {SpeedLimit, EndOfLimit};
  EXPECT_TRUE(opponentThreatensFinish(p.me, p.opponent, p.hidden()));
  p.opponent.battlePile = {Roll, Stop, Roll, FlatTire, SpareTire};
  EXPECT_FALSE(opponentThreatensFinish(p.me, p.opponent, p.hidden()));
}

// Two each of the three hazards hidden makes six, and even two remedies of each kind plus a ROLL
// do not cover them.
TEST(WellCovered, SixHiddenHazardsIsNeverCovered) {
  Position p;
  p.nothingHidden();
  p.setHidden(OutOfGas, 2);
  p.setHidden(FlatTire, 2);
  p.setHidden(Accident, 2);
  p.me.hand = {Gasoline, Gasoline, SpareTire, SpareTire, Repairs, Repairs, Roll};
  p.setHidden(OutOfGas, 2);
  EXPECT_FALSE(wellCovered(p.me, p.hidden()));
}

// However well each hazard is answered, five that can still come may be covered, six or more
// may not.
TEST(WellCovered, SixHiddenHazardsAreTooManyHoweverWellAnswered) {
  // Accidents of 1, 2 and 3 give 5, 6 and 7 hidden hazards against two remedies each and seven
  // ROLLs; only 5 is expected covered.
  for (const int accidents : {1, 2, 3}) {
    Position p;
    p.me.hand = {Gasoline, Gasoline, SpareTire, SpareTire, Repairs, Repairs, Repairs,
                 Roll,     Roll,     Roll,      Roll,      Roll,    Roll,    Roll};
    p.nothingHidden();
    p.setHidden(OutOfGas, 2);
    p.setHidden(FlatTire, 2);
    p.setHidden(Accident, accidents);
    EXPECT_EQ(wellCovered(p.me, p.hidden()), 4 + accidents < 6) << 4 + accidents << " hazards";
  }
}

// Only SPEED LIMIT is hidden, so coverage turns on it alone. One END OF LIMIT against two hidden
// limits passes with 75 to go and fails with 50, while two END OF LIMIT pass at 650.
TEST(WellCovered, OnlySpeedLimitThreatens) {
  Position p;
  p.nothingHidden();
  p.setHidden(SpeedLimit, 2);
  p.me.hand = {EndOfLimit, Km25};
  p.setHidden(SpeedLimit, 2);
  p.me.mileage = 625;
  EXPECT_TRUE(wellCovered(p.me, p.hidden()));  // 75 to go
  p.me.mileage = 650;
  EXPECT_FALSE(wellCovered(p.me, p.hidden()));  // 50 to go
  p.me.hand = {EndOfLimit, EndOfLimit};
  p.setHidden(SpeedLimit, 2);
  EXPECT_TRUE(wellCovered(p.me, p.hidden()));  // enough END OF LIMIT
}

// One hidden OUT OF GAS needs both a GASOLINE and a ROLL in hand, and a played EXTRA TANK stands
// in for the missing GASOLINE. The last case sets OUT OF GAS back to zero, so only STOP and SPEED
// LIMIT remain hidden.
TEST(WellCovered, RemediesAndRolls) {
  Position p;
  p.nothingHidden();
  p.me.hand = {Gasoline};
  p.setHidden(OutOfGas, 1);
  EXPECT_FALSE(wellCovered(p.me, p.hidden()));  // 1 threat, no ROLL!
  p.me.hand = {Gasoline, Roll};
  p.setHidden(OutOfGas, 1);
  EXPECT_TRUE(wellCovered(p.me, p.hidden()));
  p.me.hand = {Roll, Roll};
  p.setHidden(OutOfGas, 1);
  EXPECT_FALSE(wellCovered(p.me, p.hidden()));  // no GASOLINE
  p.me.safetyPile = {ExtraTank};
  EXPECT_TRUE(wellCovered(p.me, p.hidden()));
  p.me.hand = {RightOfWay};
  p.me.safetyPile = {};
  p.setHidden(Stop, 4);
  p.setHidden(SpeedLimit, 3);
  p.setHidden(OutOfGas, 0);
  EXPECT_TRUE(wellCovered(p.me, p.hidden()));  // RIGHT OF WAY covers the rest
}

// At zero mileage under a limit with ROLL on top, only KM25 or KM50 could move the opponent: with
// neither hidden it is held, and one hidden 50 frees it.
TEST(OpponentHeld, AtZeroUnderSpeedLimitWithNoSmallDistance) {
  Position p;
  p.opponent.battlePile = {Roll};
  p.opponent.speedPile = {SpeedLimit};
  p.setHidden(Km25, 0);
  p.setHidden(Km50, 0);
  EXPECT_TRUE(opponentHeld(p.me, p.opponent, p.hidden()));
  p.setHidden(Km50, 1);
  EXPECT_FALSE(opponentHeld(p.me, p.opponent, p.hidden()));
}

// Each assertion reaches a later step by removing what satisfied the earlier one. The last pair
// shows step 4 turning on the opponent's mileage, 300 against 600.
TEST(OpponentHeld, StepsInOrder) {
  Position p;
  p.opponent.battlePile = {Roll, Accident};
  p.me.hand = {DrivingAce};
  EXPECT_TRUE(opponentHeld(p.me, p.opponent, p.hidden()));  // a hazard whose safety I hold
  p.me.hand = {RightOfWay};
  p.opponent.battlePile = {Roll, Accident, Repairs};
  EXPECT_TRUE(opponentHeld(p.me, p.opponent, p.hidden()));  // a remedy, and I hold RIGHT OF WAY
  p.opponent.battlePile = {};
  p.me.hand = {Stop, RightOfWay};
  EXPECT_TRUE(opponentHeld(p.me, p.opponent, p.hidden()));  // step 2 with an empty pile
  p.me.hand = {Km25};
  EXPECT_FALSE(opponentHeld(p.me, p.opponent, p.hidden()));  // step 3: distance hidden
  p.opponent.battlePile = {Roll};
  p.opponent.mileage = 300;
  EXPECT_TRUE(opponentHeld(p.me, p.opponent, p.hidden()));  // step 4: no threat to finish
  p.opponent.mileage = 600;
  EXPECT_FALSE(opponentHeld(p.me, p.opponent, p.hidden()));
}

}  // namespace
}  // namespace tolva

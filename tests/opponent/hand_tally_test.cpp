/*
 * Checks that tallying my hand sorts it into card order and counts each code. It also checks that
 * the tally's safety check counts safeties both held and already played, and agrees with the free
 * function on every hazard.
 */
#include "opponent/hand_tally.h"

#include <gtest/gtest.h>

#include "opponent/position_tests.h"
#include "opponent_test_support.h"

namespace tolva {
namespace {

using enum CardCode;
using testing::Position;

// Two codes appear twice, and the sorted string keeps both copies, so count gives 2 for STOP and 0
// for a code the hand lacks.
TEST(HandTally, CountsAndSortsTheHand) {
  Position p;
  p.me.hand = {Km200, Stop, Km25, Stop, RightOfWay, OutOfGas, Km25};
  const HandTally tally = p.tally();
  EXPECT_EQ(tally.sorted, (CardString{OutOfGas, Stop, Stop, Km25, Km25, Km200, RightOfWay}));
  EXPECT_EQ(tally.count(Stop), 2);
  EXPECT_EQ(tally.count(Km200), 1);
  EXPECT_EQ(tally.count(Roll), 0);
  EXPECT_TRUE(tally.holds(OutOfGas));
  EXPECT_FALSE(tally.holds(Gasoline));
}

TEST(HandTally, SafetiesInHandAndOnTheTable) {
  Position p;
  p.me.hand = {Accident, PunctureProof};
  p.me.safetyPile = {ExtraTank};
  const HandTally tally = p.tally();
  EXPECT_TRUE(tally.holdsSafetyAgainst(FlatTire));   // in my hand
  EXPECT_TRUE(tally.holdsSafetyAgainst(OutOfGas));   // played
  EXPECT_FALSE(tally.holdsSafetyAgainst(Accident));  // the hazard itself is no safety
  EXPECT_FALSE(tally.holdsSafetyAgainst(Gasoline));  // not a hazard
  EXPECT_FALSE(tally.holdsSafetyAgainst(SpeedLimit));
  // This ties the tally's answer to the position check for each of the five hazards, so the two
  // cannot drift apart.
  for (CardCode hazard : {OutOfGas, FlatTire, Accident, Stop, SpeedLimit}) {
    EXPECT_EQ(tally.holdsSafetyAgainst(hazard), holdsSafetyAgainst(hazard, p.me)) << index(hazard);
  }
}

}  // namespace
}  // namespace tolva

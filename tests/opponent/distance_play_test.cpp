/*
 * Checks the distance play of the opponent. exactDistanceSearch looks for distance cards that take
 * the given mileage to exactly 700 and writes them into a path. playDistance and
 * pickLargestDistance name a distance card from me.playableCards. finishTrip may set me.holdBack,
 * after which playDistance names nothing. Before each of these calls, buildPlayable must refill
 * the playable cards whenever the hand or the piles change.
 */
#include "opponent/distance_play.h"

#include <gtest/gtest.h>

#include "engine/rules.h"
#include "opponent_test_support.h"

namespace tolva {
namespace {

using enum CardCode;
using testing::Position;

// Hand positions run from 1 to length inclusive, as canPlayCard takes them. The list is cleared
// first so that a rebuild after a hand change does not keep stale cards, and it is sorted as
// chooseCard leaves it.
void buildPlayable(Position& p) {
  p.me.playableCards.clear();
  for (int i = 1; i <= p.me.hand.length(); ++i) {
    if (canPlayCard(i, p.me, p.opponent)) {
      p.me.playableCards.append(p.me.hand[i]);
    }
  }
  sortCards(p.me.playableCards);
}

// 700 − 550 = 150, made by Km50 + Km100. The path lists the smaller card first.
TEST(ExactDistanceSearch, LargerValuesFirstInnermostFirst) {
  CardString path;
  EXPECT_TRUE(exactDistanceSearch({Km50, Km100, Km200}, 550, path));
  EXPECT_EQ(path, (CardString{Km50, Km100}));
}

// 700 − 350 = 350, made by Km50 + Km100 + Km200.
TEST(ExactDistanceSearch, ThreeCards) {
  CardString path;
  EXPECT_TRUE(exactDistanceSearch({Km25, Km50, Km100, Km100, Km200}, 350, path));
  EXPECT_EQ(path, (CardString{Km50, Km100, Km200}));
}

// 700 − 450 = 250 cannot be made from Km75 and Km100, and the failed search leaves the path empty.
// 700 − 500 = 200 is found past Roll and ExtraTank.
TEST(ExactDistanceSearch, SkipsNonDistanceCardsAndFails) {
  CardString path;
  EXPECT_FALSE(exactDistanceSearch({Stop, Km75, Km100, RightOfWay}, 450, path));
  EXPECT_TRUE(path.empty());
  EXPECT_FALSE(exactDistanceSearch({}, 600, path));
  EXPECT_TRUE(exactDistanceSearch({Roll, Km100, Km100, ExtraTank}, 500, path));
  EXPECT_EQ(path, (CardString{Km100, Km100}));
}

// 700 − 100 = 600 takes all three Km200, although that is more 200s than a hand plays.
TEST(ExactDistanceSearch, IgnoresTheTwoHundredLimit) {
  CardString path;
  EXPECT_TRUE(exactDistanceSearch({Km200, Km200, Km200}, 100, path));
  EXPECT_EQ(path.length(), 3);
}

// The path to 700 is Km50 + Km100, and the Km100 is named.
TEST(PlayDistance, NamesTheHundredOnTheWayTo700) {
  Position p;
  p.me.mileage = 550;
  p.me.hand = {Km50, Km100, Km200, Stop, Stop, Stop, Stop};
  buildPlayable(p);
  EXPECT_EQ(playDistance(p.me, p.opponent, p.tally()), Km100);
}

// The path is Km50 + Km100 + Km200, and the Km200 is named.
TEST(PlayDistance, NamesThe200OfTheExactPath) {
  Position p;
  p.me.mileage = 350;
  p.me.hand = {Km25, Km50, Km100, Km100, Km200, Stop, Stop};
  buildPlayable(p);
  EXPECT_EQ(playDistance(p.me, p.opponent, p.tally()), Km200);
}

// Under a SpeedLimit at 650, the 50 still needed is made by the Km50 alone.
TEST(PlayDistance, UnderSpeedLimitThePlayableCardOfThePath) {
  Position p;
  p.me.mileage = 650;
  p.me.speedPile = {SpeedLimit};
  p.me.hand = {Km50, Km100, Stop, Stop, Stop, Stop, Stop};
  buildPlayable(p);
  EXPECT_EQ(playDistance(p.me, p.opponent, p.tally()), Km50);
}

// At 450, Km100 + Km75 = 175 falls short of 250, yet the Km100 is named. At 550 the same cards
// overshoot 150. With seven cards nothing is named; after removeLast, with six, the Km100 is.
TEST(PlayDistance, NoExactCombination) {
  Position p;
  p.me.mileage = 450;
  p.me.hand = {Km100, Km75, Stop, Stop, Stop, Stop, Stop};
  buildPlayable(p);
  EXPECT_EQ(playDistance(p.me, p.opponent, p.tally()), Km100);
  p.me.mileage = 550;
  buildPlayable(p);
  EXPECT_EQ(playDistance(p.me, p.opponent, p.tally()), std::nullopt);  // seven cards
  p.me.hand.removeLast();
  buildPlayable(p);
  EXPECT_EQ(playDistance(p.me, p.opponent, p.tally()), Km100);  // six cards
}

// A playable Km100 is still refused once holdBack is set.
TEST(PlayDistance, NothingWhileHoldingBack) {
  Position p;
  p.me.hand = {Km100};
  buildPlayable(p);
  p.me.holdBack = true;
  EXPECT_EQ(playDistance(p.me, p.opponent, p.tally()), std::nullopt);
}

// Each case changes one field of the one before. At 400 against an opponent at 0, the Km100 is
// named again. A lone Km200 is named, the larger of Km25 and Km75 is named, and a Roll alone gives
// nothing.
TEST(PickLargestDistance, TheHundredWhenAheadWithNo200Played) {
  Position p;
  p.me.mileage = 300;
  p.opponent.mileage = 100;
  p.me.playableCards = {Km100, Km200};
  EXPECT_EQ(pickLargestDistance(p.me, p.opponent), Km100);
  p.me.twoHundredsPlayed = 1;
  EXPECT_EQ(pickLargestDistance(p.me, p.opponent), Km200);
  p.me.twoHundredsPlayed = 0;
  p.opponent.mileage = 400;
  EXPECT_EQ(pickLargestDistance(p.me, p.opponent), Km200);  // behind
  p.opponent.mileage = 0;
  EXPECT_EQ(pickLargestDistance(p.me, p.opponent), Km200);  // opponent at 0, me below 400
  p.me.mileage = 400;
  EXPECT_EQ(pickLargestDistance(p.me, p.opponent), Km100);
  p.me.playableCards = {Km200};
  EXPECT_EQ(pickLargestDistance(p.me, p.opponent), Km200);
  p.me.playableCards = {Km25, Km75};
  EXPECT_EQ(pickLargestDistance(p.me, p.opponent), Km75);
  p.me.playableCards = {Roll};
  EXPECT_EQ(pickLargestDistance(p.me, p.opponent), std::nullopt);
}

// 700 − 675 = 25. With seven cards finishTrip names nothing and sets holdBack, so playDistance
// also refuses. With six cards it names the Km25 and clears holdBack.
TEST(FinishTrip, HoldsBackWithSevenCardsWhenSafe) {
  Position p;
  p.nothingHidden();
  p.me.mileage = 675;
  p.me.hand = {Km25, RightOfWay, Gasoline, Roll, Roll, Roll, Roll};
  p.nothingHidden();
  p.opponent.battlePile = {Roll, Accident};
  p.me.hand[3] = DrivingAce;  // opponentHeld: I hold the safety against its hazard
  p.nothingHidden();
  buildPlayable(p);
  auto hidden = p.hidden();
  EXPECT_EQ(finishTrip(p.me, p.opponent, hidden), std::nullopt);
  EXPECT_TRUE(p.me.holdBack);
  EXPECT_EQ(playDistance(p.me, p.opponent, p.tally()), std::nullopt);
  p.me.hand.removeLast();  // six cards
  buildPlayable(p);
  EXPECT_EQ(finishTrip(p.me, p.opponent, p.hidden()), Km25);
  EXPECT_FALSE(p.me.holdBack);
}

// 600 + 50 = 650 cannot finish, so nothing is named and a holdBack set before the call is cleared.
TEST(FinishTrip, NoFinishingCard) {
  Position p;
  p.me.mileage = 600;
  p.me.holdBack = true;
  p.me.hand = {Km50};
  buildPlayable(p);
  EXPECT_EQ(finishTrip(p.me, p.opponent, p.hidden()), std::nullopt);
  EXPECT_FALSE(p.me.holdBack);
}

}  // namespace
}  // namespace tolva

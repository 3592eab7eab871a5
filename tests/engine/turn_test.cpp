/*
 * Tests for dealing, shuffling and turn flow: startNewGame and dealHand, shuffleDeck replayed
 * against the bare generator, drawCard, completePlay for each kind of card, coup fourres, stuck
 * and blocked detection, passTurn and computerTurn. Most turn tests use the TurnTest fixture,
 * whose RecordingEvents turns each notification into a string line, so a test can assert the exact
 * order of cues, status lines and markers. Plays go through completePlay with the playing seat and
 * its opponent in that order, and after an ordinary play the opponent draws from the state's pile.
 * Chooser functions set in state.chooseCard stand in for the computer's decisions where dealHand
 * or computerTurn asks for one.
 */
#include "engine/turn.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <string>

#include "case_names.h"
#include "engine/random.h"
#include "engine/rules.h"
#include "engine_test_support.h"

namespace tolva {
namespace {

using enum CardCode;
using ::testing::ElementsAre;
using testing::RecordingEvents;

// A state in the middle of a hand: both seats rolling, a long draw pile.
class TurnTest : public ::testing::Test {
 protected:
  // The events are attached before anything runs so that every notification is recorded. The 40
  // Km25 cards keep draws from emptying the pile, so stuck checks, which only run on an empty
  // pile, stay out of the way unless a test clears it. Both seats start on Roll so that distance
  // and hazards are playable.
  void SetUp() override {
    state.events = &events;
    testing::resetUnseen(state);
    for (int i = 0; i < 40; ++i) {
      state.drawPile.append(Km25);
    }
    user.battlePile = {Roll};
    computer.battlePile = {Roll};
    // Draw lines are left out so that expected event lists hold only the play itself.
    // DrawCardAppendsTheFirstCard turns them back on.
    events.recordDraws = false;
  }
  GameState state;
  RecordingEvents events;
  // These references must stay declared after state, since members are initialised in declaration
  // order.
  PlayerState& user = state.userSeat;
  PlayerState& computer = state.computerSeat;
};

// 7 + 6 + 88 = 101 cards, the full deck. The user holds 7 because the first seat has already drawn
// for its turn. Dealt cards still count as unseen, so every unseenCount equals its deckCount.
TEST(Deal, SevenSixAndEightyEight) {
  GameState state;
  state.randomSeed = 12345;
  startNewGame(state);
  EXPECT_EQ(state.userSeat.hand.length(), 7);
  EXPECT_EQ(state.computerSeat.hand.length(), 6);
  EXPECT_EQ(state.drawPile.length(), 88);
  EXPECT_TRUE(state.tableDealt);
  EXPECT_TRUE(state.userSeat.humanControlled);
  EXPECT_FALSE(state.computerSeat.humanControlled);
  for (const CardInfo& info : state.cardTable) {
    EXPECT_EQ(info.unseenCount, info.deckCount);
  }
}

// Hands are indexed from 1. The deal alternates 12 cards, user on odd positions and computer on
// even ones, and the user then draws deck[13] for its turn. That leaves deck[14] on top of the
// draw pile.
TEST(Deal, SeatsGetAlternateCardsOfTheShuffledPile) {
  GameState state;
  state.randomSeed = 99;
  struct Capture : TableEvents {
    CardString deck;
    void deckShuffled(const CardString& pile) override { deck = pile; }
  } capture;
  state.events = &capture;
  dealHand(state);
  for (int i = 1; i <= 7; ++i) {
    EXPECT_EQ(state.userSeat.hand[i], capture.deck[2 * i - 1]);
  }
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(state.computerSeat.hand[i], capture.deck[2 * i]);
  }
  EXPECT_EQ(state.drawPile[1], capture.deck[14]);
}

// The draw pile that shuffleDeck leaves for a seed, and the number of shuffling passes it sounded.
struct Shuffled {
  CardString pile;
  int passes = 0;
  std::uint32_t seedAfter = 0;
};

// Only shuffleDeck runs here, with shuffle recording on, so each recorded line is taken as one
// pass.
Shuffled shuffledWithSeed(std::uint32_t seed) {
  GameState state;
  state.randomSeed = seed;
  RecordingEvents events;
  events.recordShuffles = true;
  state.events = &events;
  shuffleDeck(state);
  return {state.drawPile, static_cast<int>(events.lines.size()), state.randomSeed};
}

TEST(Deal, ShuffleGivesEveryCardOfTheDeckOnce) {
  const Shuffled shuffled = shuffledWithSeed(7);
  // The shuffled pile must hold the full 101-card deck, with each playing code as often as
  // initialCardTable lists it and no BlankCard.
  ASSERT_EQ(shuffled.pile.length(), 101);
  for (int code = 0; code < playingCardCodes; ++code) {
    EXPECT_EQ(shuffled.pile.count(cardCode(code)), initialCardTable[code].deckCount)
        << "card " << code;
  }
  EXPECT_EQ(shuffled.pile.count(BlankCard), 0);
}

TEST(Deal, ShuffleIsFixedByTheSeedAndDiffersBetweenSeeds) {
  const Shuffled first = shuffledWithSeed(7);
  const Shuffled again = shuffledWithSeed(7);
  // Besides the pile, the generator state left behind must match, so a seed fixes every later
  // random draw too.
  EXPECT_EQ(first.pile, again.pile);
  EXPECT_EQ(first.seedAfter, again.seedAfter);
  for (std::uint32_t seed : {1u, 2u, 8u, 0xFFFFFFFFu}) {
    EXPECT_NE(shuffledWithSeed(seed).pile, first.pile) << "seed " << seed;
  }
}

// The bounds 5 and 14 follow from the pass count randomBelow(generator, 10) + 5 used in the replay
// test.
TEST(Deal, ShuffleMakesFiveToFourteenPassesEachWithItsCue) {
  for (std::uint32_t seed = 1; seed <= 50; ++seed) {
    const int passes = shuffledWithSeed(seed).passes;
    EXPECT_GE(passes, 5) << "seed " << seed;
    EXPECT_LE(passes, 14) << "seed " << seed;
  }
}

// The expected pile for seed 7 is pinned as a list of card codes, so any change to the shuffle's
// use of the generator fails here.
TEST(Deal, ShuffleOfSeedSevenIsTheKnownDeal) {
  const std::array<int, 101> known = {
      9,  7,  1,  14, 7,  3,  10, 8,  10, 9,  1,  12, 13, 13, 2,  12, 13, 7, 3,  14, 13,
      13, 1,  7,  5,  11, 11, 5,  13, 4,  3,  12, 1,  12, 11, 10, 13, 7,  9, 13, 7,  10,
      4,  13, 12, 8,  15, 5,  11, 1,  13, 1,  7,  5,  10, 7,  6,  7,  6,  7, 7,  13, 13,
      0,  10, 6,  5,  3,  14, 6,  7,  11, 7,  7,  18, 11, 10, 2,  12, 3,  9, 11, 3,  9,
      10, 5,  14, 11, 0,  9,  16, 11, 11, 12, 10, 10, 12, 8,  12, 12, 17};
  CardString expected;
  for (int code : known) {
    expected.append(cardCode(code));
  }
  EXPECT_EQ(shuffledWithSeed(7).pile, expected);
}

// Replays the shuffle on the bare generator, taking each card out of the working pile and
// closing the gap, and compares the draw pile and the generator's state for several seeds.
TEST(Deal, ShuffleTakesWhatClosingTheGapWouldTake) {
  for (std::uint32_t seed : {0u, 1u, 7u, 1989u, 0x7FFFFFFFu, 0xDEADBEEFu, 0xFFFFFFFFu}) {
    std::uint32_t generator = seed;
    CardString working;
    for (int code = 0; code < playingCardCodes; ++code) {
      for (int i = 0; i < initialCardTable[code].deckCount; ++i) {
        working.append(cardCode(code));
      }
    }
    // The pass count is drawn first, before any card, and it ranges over 0..9 + 5 = 5..14.
    const int passes = randomBelow(generator, 10) + 5;
    CardString pile;
    for (int pass = 0; pass < passes; ++pass) {
      while (!working.empty()) {
        // r runs from 1 to the working pile's length. Removing the card shifts the later cards
        // down, so the next draw uses a bound one smaller.
        const int r = randomBelow(generator, static_cast<std::uint16_t>(working.length())) + 1;
        pile.append(working[r]);
        working.remove(r);
      }
      // Each pass's output becomes the next pass's input, and the last pass's result stays in
      // working.
      working = pile;
      pile.clear();
    }
    const Shuffled shuffled = shuffledWithSeed(seed);
    EXPECT_EQ(shuffled.pile, working) << "seed " << seed;
    // A matching generator state proves that shuffleDeck draws the same numbers in the same order,
    // not just an equal pile.
    EXPECT_EQ(shuffled.seedAfter, generator) << "seed " << seed;
    EXPECT_EQ(shuffled.passes, passes) << "seed " << seed;
  }
}

// dealHand deals a new hand within a game and keeps the totals, while startNewGame zeroes both.
TEST(Deal, RedealKeepsTotalsNewGameClearsThem) {
  GameState state;
  state.userSeat.total = 1200;
  state.computerSeat.total = 800;
  dealHand(state);
  EXPECT_EQ(state.userSeat.total, 1200);
  EXPECT_EQ(state.computerSeat.total, 800);
  startNewGame(state);
  EXPECT_EQ(state.userSeat.total, 0);
  EXPECT_EQ(state.computerSeat.total, 0);
}

TEST(Deal, RolesReversedTheComputerPlaysUserSeatFirst) {
  GameState state;
  state.rolesReversed = true;
  // With roles reversed the user seat is computer-driven and plays first, so dealHand calls this
  // chooser. It always returns card 1 with the flag set. The counts trace one turn: the user seat
  // draws to 7 and plays one, leaving 6. The computer seat then draws to 7, so 101 - 13 - 1 = 87
  // cards remain.
  state.chooseCard = [](const GameState&, PlayerState&, const PlayerState&) {
    return CardChoice{1, true};
  };
  dealHand(state);
  EXPECT_TRUE(state.computerSeat.humanControlled);
  EXPECT_FALSE(state.userSeat.humanControlled);
  EXPECT_EQ(state.userSeat.hand.length(), 6);
  EXPECT_EQ(state.computerSeat.hand.length(), 7);  // drew for its turn
  EXPECT_EQ(state.drawPile.length(), 87);
}

TEST(Deal, NotificationOrder) {
  GameState state;
  RecordingEvents events;
  state.events = &events;
  dealHand(state);
  ASSERT_GE(events.lines.size(), 4u);
  EXPECT_EQ(events.lines[0], "menus");
  EXPECT_EQ(events.lines[1], "layout");
  EXPECT_EQ(events.lines[2], "shuffled");
  EXPECT_THAT(events.lines[3], ::testing::StartsWith("drawn U 1 "));
  EXPECT_EQ(events.lines[4], "cueDraw");
  // 3 + 2 * 13 = 29 lines: menus, layout and shuffled, then a drawn line and a cueDraw for each of
  // the 13 dealt cards.
  EXPECT_EQ(events.lines.size(), 3u + 2u * 13u);
}

// The third draw finds the pile empty and leaves the hand unchanged, yet it still records a drawn
// line marked empty and a cueDraw.
TEST_F(TurnTest, DrawCardAppendsTheFirstCard) {
  events.recordDraws = true;
  state.drawPile = {Stop, Roll};
  drawCard(state, user);
  EXPECT_EQ(user.hand, CardString{Stop});
  EXPECT_EQ(state.drawPile, CardString{Roll});
  drawCard(state, user);
  drawCard(state, user);  // empty pile: nothing
  EXPECT_EQ(user.hand, (CardString{Stop, Roll}));
  EXPECT_THAT(events.lines,
              ElementsAre("drawn U 1 6 1 ", "cueDraw", "drawn U 2 7 0 empty", "cueDraw"));
}

// A played hazard is stacked on the opponent's battle pile and is recorded as pending, which is
// what a coup fourre later tests. The opponent then draws one card. The state's unseen count for
// the hazard drops to 1.
TEST_F(TurnTest, HazardGoesOnTheOpponentAndIsPending) {
  user.hand = {Km25, Km25, Accident, Km25, Km25, Km25, Km25};
  EXPECT_EQ(completePlay(state, false, 3, user, computer), PlayResult::Continue);
  EXPECT_EQ(computer.battlePile, (CardString{Roll, Accident}));
  EXPECT_TRUE(computer.hazardPending);
  EXPECT_EQ(computer.pendingHazard, Accident);
  EXPECT_EQ(state.unseen(Accident), 1);
  EXPECT_EQ(user.hand.length(), 6);
  EXPECT_EQ(computer.hand.length(), 1);  // the opponent drew
  EXPECT_THAT(events.lines, ElementsAre("clicks U", "cueHazard", "leaves U 3 4 OpponentBattle 0",
                                        "status U 4 black", "closeUp U 3", "clicks U",
                                        "completed U play 3 4 Continue"));
}

// A speed limit goes on the speed pile instead of the battle pile, yet it is still recorded as the
// pending hazard.
TEST_F(TurnTest, SpeedLimitGoesOnTheSpeedPile) {
  user.hand = {SpeedLimit};
  computer.battlePile = {};
  completePlay(state, false, 1, user, computer);
  EXPECT_EQ(computer.speedPile, CardString{SpeedLimit});
  EXPECT_TRUE(computer.battlePile.empty());
  EXPECT_EQ(computer.pendingHazard, SpeedLimit);
}

// A discarded hazard leaves the opponent's piles and pending flag alone, but its unseen count
// still drops.
TEST_F(TurnTest, DiscardingAHazardHasNoEffectOnTheOpponent) {
  user.hand = {Stop};
  EXPECT_EQ(completePlay(state, true, 1, user, computer), PlayResult::Continue);
  EXPECT_EQ(computer.battlePile, CardString{Roll});
  EXPECT_FALSE(computer.hazardPending);
  EXPECT_EQ(state.unseen(Stop), 3);
  EXPECT_THAT(events.lines, ::testing::Contains("leaves U 1 6 Discard 0"));
  EXPECT_THAT(events.lines, ::testing::Contains("status U 6 red"));
}

// Once RightOfWay is played, a remedy is followed at once by a Roll on the battle pile, with a
// cueRoll and a marker line.
TEST_F(TurnTest, RemedyWithRightOfWayAddsARoll) {
  user.battlePile = {Roll, OutOfGas};
  user.safetyPile = {RightOfWay};
  user.rightOfWayPlayed = true;
  user.hand = {Gasoline};
  completePlay(state, false, 1, user, computer);
  EXPECT_EQ(user.battlePile, (CardString{Roll, OutOfGas, Gasoline, Roll}));
  EXPECT_THAT(events.lines, ::testing::IsSupersetOf({"leaves U 1 1 OwnBattle 0", "cueRoll",
                                                     "marker U RollAfterRemedy 7"}));
}

// EndOfLimit never adds a Roll, because the automatic Roll belongs to the battle pile only.
TEST_F(TurnTest, EndOfLimitGoesOnTheSpeedPileWithoutRoll) {
  user.speedPile = {SpeedLimit};
  user.rightOfWayPlayed = true;  // not possible in play, but the ROLL! belongs to the battle pile
  user.hand = {EndOfLimit};
  completePlay(state, false, 1, user, computer);
  EXPECT_EQ(user.speedPile, (CardString{SpeedLimit, EndOfLimit}));
  EXPECT_EQ(user.battlePile, CardString{Roll});
}

// The cueRoll comes before the leaves line, between the two clicks.
TEST_F(TurnTest, PlayedRollSoundsCueRoll) {
  user.battlePile = {};
  user.hand = {Roll};
  completePlay(state, false, 1, user, computer);
  EXPECT_THAT(events.lines,
              ElementsAre("clicks U", "cueRoll", "leaves U 1 7 OwnBattle 0", "status U 7 black",
                          "closeUp U 1", "clicks U", "completed U play 1 7 Continue"));
}

class CoupFourrePosition : public TurnTest, public ::testing::WithParamInterface<int> {};

// The computer's Accident is played on the user and marked pending. The user's hand is then
// replaced so that DrivingAce sits at the given position.
TEST_P(CoupFourrePosition, SafetyRightAfterTheHazard) {
  int position = GetParam();
  computer.hand = {Accident};
  completePlay(state, false, 1, computer, user);  // ACCIDENT on the user; the user draws
  user.hand = {Km25, Km25, Km25, Km25, Km25, Km25, Km25};
  user.hand[position] = DrivingAce;
  events.lines.clear();
  EXPECT_EQ(completePlay(state, false, position, user, computer), PlayResult::ExtraTurn);
  EXPECT_EQ(user.safetyPile, CardString{DrivingAce});
  // Positions 1 to 6 count as a coup fourre: 300 points, and the battle pile shows Roll again.
  // Position 7 is played as an ordinary safety, which stacks the remedy Repairs on the Accident.
  if (position < 7) {
    EXPECT_EQ(user.coupFourrePoints, 300);
    EXPECT_EQ(user.battlePile, CardString{Roll});
    EXPECT_THAT(events.lines,
                ::testing::IsSupersetOf({"cueCoupFourre", "coupFourre U Battle 7 4"}));
  } else {
    EXPECT_EQ(user.coupFourrePoints, 0);
    EXPECT_EQ(user.battlePile, (CardString{Roll, Accident, Repairs}));
    EXPECT_THAT(events.lines, ::testing::Contains("marker U RemedyOfSafety 5"));
  }
  // Either way a safety gives an extra turn, and the seat draws back up to 7.
  EXPECT_EQ(user.hand.length(), 7);      // extra turn: the seat drew again
  EXPECT_EQ(state.unseen(Accident), 1);  // the coup fourre changes no count
  EXPECT_EQ(state.unseen(DrivingAce), 0);
}

// Range's end is exclusive, so the positions run from 1 to 7.
INSTANTIATE_TEST_SUITE_P(Positions, CoupFourrePosition, ::testing::Range(1, 8),
                         [](const auto& info) { return "Position" + std::to_string(info.param); });

// RightOfWay answering a pending Stop removes the Stop and shows the Roll below it. It adds no
// second Roll and sets rightOfWayPlayed.
TEST_F(TurnTest, CoupFourreOnStopShowsTheRollBelow) {
  computer.hand = {Stop};
  completePlay(state, false, 1, computer, user);
  user.hand = {RightOfWay, Km25};
  events.lines.clear();
  completePlay(state, false, 1, user, computer);
  EXPECT_EQ(user.coupFourrePoints, 300);
  EXPECT_EQ(user.battlePile, CardString{Roll});  // no ROLL! added: the top is ROLL!
  EXPECT_TRUE(user.rightOfWayPlayed);
  EXPECT_THAT(events.lines,
              ElementsAre("clicks U", "cueCoupFourre", "coupFourre U Battle 7 6",
                          "leaves U 1 18 Safety 1", "status U 18 black", "closeUp U 1", "clicks U",
                          "completed U play 1 18 ExtraTurn"));
}

// The coup fourre removes only the SpeedLimit just played, so the earlier SpeedLimit and
// EndOfLimit stay on the speed pile.
TEST_F(TurnTest, CoupFourreOnSpeedLimit) {
  user.speedPile = {SpeedLimit, EndOfLimit};
  computer.hand = {SpeedLimit};
  completePlay(state, false, 1, computer, user);
  user.hand = {RightOfWay};
  events.lines.clear();
  completePlay(state, false, 1, user, computer);
  EXPECT_EQ(user.speedPile, (CardString{SpeedLimit, EndOfLimit}));
  EXPECT_THAT(events.lines, ::testing::Contains("coupFourre U Speed 9 8"));
  user.speedPile = {};
  computer.hand = {SpeedLimit};
  completePlay(state, false, 1, computer, user);
}

// Any other play by the seat, here a discard, clears hazardPending. The later PunctureProof is
// then an ordinary safety and stacks SpareTire.
TEST_F(TurnTest, AnotherPlayLosesTheCoupFourreChance) {
  computer.hand = {FlatTire};
  completePlay(state, false, 1, computer, user);
  user.hand = {Km25, PunctureProof};
  completePlay(state, true, 1, user, computer);  // discard
  EXPECT_FALSE(user.hazardPending);
  user.hand = {PunctureProof};
  completePlay(state, false, 1, user, computer);
  EXPECT_EQ(user.coupFourrePoints, 0);
  EXPECT_EQ(user.battlePile, (CardString{Roll, FlatTire, SpareTire}));
}

// An ordinary safety that resolves the top hazard adds its remedy and then, because RightOfWay is
// played, a Roll.
TEST_F(TurnTest, OrdinarySafetyWithRightOfWayAddsRemedyAndRoll) {
  user.battlePile = {Roll, FlatTire};
  user.safetyPile = {RightOfWay};
  user.rightOfWayPlayed = true;
  user.hand = {PunctureProof};
  completePlay(state, false, 1, user, computer);
  EXPECT_EQ(user.battlePile, (CardString{Roll, FlatTire, SpareTire, Roll}));
  EXPECT_THAT(events.lines, ::testing::IsSupersetOf({"marker U RemedyOfSafety 3", "cueRoll",
                                                     "marker U RollAfterSafety 7"}));
}

// ExtraTank resolves nothing on a battle pile already showing Roll, so no remedy or Roll is added.
TEST_F(TurnTest, SafetyThatResolvesNothingAddsNoRollEvenWithRightOfWay) {
  user.rightOfWayPlayed = true;
  user.safetyPile = {RightOfWay};
  user.hand = {ExtraTank};
  completePlay(state, false, 1, user, computer);
  EXPECT_EQ(user.battlePile, CardString{Roll});
}

// On an empty battle pile RightOfWay puts down a Roll, and distance such as Km100 becomes
// playable.
TEST_F(TurnTest, RightOfWayOnEmptyBattlePileAddsRoll) {
  user.battlePile = {};
  user.hand = {RightOfWay};
  EXPECT_EQ(completePlay(state, false, 1, user, computer), PlayResult::ExtraTurn);
  EXPECT_EQ(user.battlePile, CardString{Roll});
  EXPECT_THAT(events.lines, ::testing::Contains("marker U RollOnRightOfWay 7"));
  EXPECT_TRUE(canPlayCode(Km100, user, computer));
}

// Whatever the speed pile held, RightOfWay leaves a single EndOfLimit on it.
TEST_F(TurnTest, RightOfWayUnderSpeedLimitLeavesASingleEndOfLimit) {
  user.speedPile = {SpeedLimit, EndOfLimit, SpeedLimit};
  user.hand = {RightOfWay};
  completePlay(state, false, 1, user, computer);
  EXPECT_EQ(user.speedPile, CardString{EndOfLimit});
  EXPECT_THAT(events.lines, ::testing::Contains("marker U EndOfLimitOnRightOfWay 9"));
}

TEST_F(TurnTest, RightOfWayOnAHazardLeavesTheHazardUnderTheRoll) {
  user.battlePile = {Roll, Accident};
  user.hand = {Km25, RightOfWay};  // not a coup fourre: no hazard pending
  completePlay(state, false, 2, user, computer);
  EXPECT_EQ(user.battlePile, (CardString{Roll, Accident}));  // ACCIDENT is not in its matchSet
}

// 300 + 200 = 500 and the 200 count goes from 1 to 2. Reaching 500 this way gives no near-goal
// cue.
TEST_F(TurnTest, DistanceAddsMileageAndCountsTwoHundreds) {
  user.mileage = 300;
  user.distancePile = {Km100, Km200};
  user.twoHundredsPlayed = 1;
  user.hand = {Km200};
  completePlay(state, false, 1, user, computer);
  EXPECT_EQ(user.mileage, 500);
  EXPECT_EQ(user.twoHundredsPlayed, 2);
  EXPECT_THAT(events.lines, ::testing::IsSupersetOf({"leaves U 1 14 Distance 3", "mileage U 500"}));
  EXPECT_THAT(events.lines, ::testing::Not(::testing::Contains("cueNearGoal")));
}

// Read together, the cases show that reaching 500 or 600 cues, except when a 200 brought the seat
// to 500. Ending on 475 or 575 never cues.
struct NearGoalCase {
  const char* name;
  int before;
  CardCode card;
  int twoHundreds;
  bool cue;
};
class NearGoal : public TurnTest, public ::testing::WithParamInterface<NearGoalCase> {};

TEST_P(NearGoal, Cue) {
  NearGoalCase c = GetParam();
  user.mileage = static_cast<std::int16_t>(c.before);
  user.twoHundredsPlayed = static_cast<std::int16_t>(c.twoHundreds);
  user.hand = {c.card};
  completePlay(state, false, 1, user, computer);
  bool cued =
      std::find(events.lines.begin(), events.lines.end(), "cueNearGoal") != events.lines.end();
  EXPECT_EQ(cued, c.cue);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NearGoal,
    ::testing::Values(NearGoalCase{"400 + 100", 400, Km100, 0, true},
                      NearGoalCase{"400 + 100 after a 200", 400, Km100, 1, true},
                      NearGoalCase{"300 + 200 after a 200", 300, Km200, 1, false},
                      NearGoalCase{"475 + 25", 475, Km25, 0, true},
                      NearGoalCase{"575 + 25", 575, Km25, 0, true},
                      NearGoalCase{"550 + 25", 550, Km25, 0, false},
                      NearGoalCase{"450 + 25", 450, Km25, 0, false}),
    testing::NamedCase());

// 600 + 100 = 700 ends the hand. Both seats lose human control, the opponent draws nothing, and
// the hand-end cue, a 500 ms pause and handOver are all recorded before completed.
TEST_F(TurnTest, TripCompletedEndsTheHand) {
  user.mileage = 600;
  user.humanControlled = true;
  user.hand = {Km100, Km25};
  EXPECT_EQ(completePlay(state, false, 1, user, computer), PlayResult::TripCompleted);
  EXPECT_FALSE(user.humanControlled);
  EXPECT_FALSE(computer.humanControlled);
  EXPECT_EQ(computer.hand.length(), 0);  // no draw
  EXPECT_THAT(events.lines,
              ElementsAre("clicks U", "leaves U 1 13 Distance 1", "mileage U 700", "cueNearGoal",
                          "status U 13 black", "trip U", "cueHandEnd", "pause 500",
                          "handOver trip U", "completed U play 1 13 TripCompleted"));
}

// The finished trip takes precedence even though the draw pile is empty and the other seat is
// already stuck.
TEST_F(TurnTest, TripCompletedWinsOverBlocked) {
  state.drawPile.clear();
  user.mileage = 675;
  user.hand = {Km25, Stop};
  computer.stuck = true;
  computer.battlePile = {Roll, Stop};
  user.battlePile = {Roll};
  EXPECT_EQ(completePlay(state, false, 1, user, computer), PlayResult::TripCompleted);
}

// With the draw pile empty and only distance cards while stopped, the user is stuck after
// discarding. The computer's flag is left clear and it draws nothing. When the computer is stuck
// too, the play returns Blocked.
TEST_F(TurnTest, StuckFlagsAndBlocked) {
  state.drawPile.clear();
  user.battlePile = {Roll, Stop};
  computer.battlePile = {Roll, Stop};
  user.hand = {Km25, Km50, Km75};
  computer.hand = {Km25, Km50};
  // The user cannot play anything after its discard: stuck, but the computer's flag is clear.
  EXPECT_EQ(completePlay(state, true, 1, user, computer), PlayResult::Continue);
  EXPECT_TRUE(user.stuck);
  EXPECT_EQ(computer.hand.length(), 2);  // nothing drawn
  // The computer plays its discard and is stuck too: Blocked.
  EXPECT_EQ(completePlay(state, true, 1, computer, user), PlayResult::Blocked);
  EXPECT_TRUE(computer.stuck);
}

// The computer's earlier stuck flag stands even though the user's Roll now makes its Accident
// playable, so the hand still ends Blocked.
TEST_F(TurnTest, BlockedEvenWhenThePlayGaveTheOtherSeatSomething) {
  state.drawPile.clear();
  computer.stuck = true;  // set by the computer's last play
  computer.battlePile = {Roll, Stop};
  computer.hand = {Accident};  // unplayable while the user is stopped
  user.battlePile = {Roll, Stop};
  user.hand = {Roll, Stop};
  // The user rolls (now the computer's ACCIDENT could be played) and is left with an unplayable
  // STOP!: the hand ends.
  EXPECT_EQ(completePlay(state, false, 1, user, computer), PlayResult::Blocked);
  EXPECT_TRUE(user.stuck);
  EXPECT_TRUE(canPlayCard(1, computer, user));
}

// A play that empties the hand does not set the stuck flag; passTurn sets it on a later turn.
TEST_F(TurnTest, AnEmptiedHandKeepsItsStuckFlag) {
  state.drawPile.clear();
  user.hand = {Stop};
  user.stuck = false;
  EXPECT_EQ(completePlay(state, true, 1, user, computer), PlayResult::Continue);
  EXPECT_FALSE(user.stuck);
}

// While the draw pile still has cards, stuck is left clear even though the seat holds nothing
// playable.
TEST_F(TurnTest, StuckTestOnlyOnceTheDrawPileIsEmpty) {
  user.battlePile = {Roll, Stop};
  user.hand = {Km25, Km25};
  completePlay(state, true, 1, user, computer);
  EXPECT_FALSE(user.stuck);
}

// An empty hand passes and becomes stuck. The computer's pass then returns Blocked with the user
// already stuck, although it holds a Km25 over a Roll.
TEST_F(TurnTest, EmptyHandPasses) {
  state.drawPile.clear();
  EXPECT_EQ(passTurn(state, user, computer), PlayResult::Continue);
  EXPECT_TRUE(user.stuck);
  computer.hand = {Km25};
  EXPECT_EQ(passTurn(state, computer, user), PlayResult::Blocked);
  EXPECT_THAT(events.lines, ElementsAre("pass U Continue", "pass C Blocked", "cueHandEnd",
                                        "pause 500", "handOver blocked C"));
}

// A chooser that plays the moves of a script, in order.
std::deque<CardChoice> script;
// Each call consumes the front choice, so the script must hold one choice for every call the test
// causes.
CardChoice scripted(const GameState&, PlayerState&, const PlayerState&) {
  CardChoice next = script.front();
  script.pop_front();
  return next;
}

// ExtraTank earns an extra turn, so computerTurn asks the chooser again, and the discard {1, true}
// ends the turn. Trace: the hand goes from 7 to 6 after the safety, back to 7 after the extra
// draw, and to 6 after the discard. The user draws 1.
TEST_F(TurnTest, ComputerTurnRepeatsAfterExtraTurns) {
  state.chooseCard = scripted;
  computer.hand = {ExtraTank, Km25, Km50, Km75, Km100, Km100, Km25};
  script = {{1, false}, {1, true}};
  EXPECT_EQ(computerTurn(state, computer, user), PlayResult::Continue);
  EXPECT_TRUE(script.empty());
  EXPECT_EQ(computer.hand.length(), 6);
  EXPECT_EQ(user.hand.length(), 1);
  EXPECT_EQ(events.lines.front(), "chosen C 1 15 play");
  EXPECT_EQ(events.lines.back(), "cueTurnEnd");
}

// After its last card, a safety, the seat has no hand and no pile to draw from. computerTurn
// passes for it, and it is marked stuck.
TEST_F(TurnTest, LastCardASafetyThenPass) {
  state.drawPile.clear();
  state.chooseCard = scripted;
  computer.hand = {ExtraTank};
  script = {{1, false}};
  EXPECT_EQ(computerTurn(state, computer, user), PlayResult::Continue);
  EXPECT_TRUE(computer.stuck);
  EXPECT_THAT(events.lines, ::testing::IsSupersetOf({"completed C play 1 15 ExtraTurn",
                                                     "pass C Continue", "cueTurnEnd"}));
}

// completePlay may clear humanControlled while the play runs, but a play that does not end the
// hand must restore it.
TEST_F(TurnTest, HumanControlIsRestoredAfterThePlay) {
  user.humanControlled = true;
  user.hand = {Km25};
  completePlay(state, true, 1, user, computer);
  EXPECT_TRUE(user.humanControlled);
}

}  // namespace
}  // namespace tolva

/*
 * Table-driven tests check how scoreHand breaks down one hand and how the game-end rules judge two
 * totals. Each ScoreCase builds a seat from its mileage, safeties, coup fourre points, a hand of
 * filler cards, 200s played and prior total, plus the opponent's mileage. The test then compares
 * the returned HandScore whole and checks that the seat's total was updated. GameOver cases set
 * only the two seat totals, check isGameOver, and check winner only when the game is over.
 */
#include "engine/scoring.h"

#include <gtest/gtest.h>

#include "case_names.h"

namespace tolva {
namespace {

using enum CardCode;

// Each field feeds one PlayerState field of the scored seat, except opponentMileage, which goes to
// the opponent. total is the seat's total before this hand. expected is compared with HandScore
// equality, so every one of its ten values must match.
struct ScoreCase {
  const char* name;
  int mileage;
  CardString safeties;
  int coupFourres;
  int handLength;
  int twoHundreds;
  int opponentMileage;
  int total;
  HandScore expected;
};

class ScoreHand : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(ScoreHand, Case) {
  const ScoreCase& c = GetParam();
  PlayerState seat, opponent;
  seat.mileage = static_cast<std::int16_t>(c.mileage);
  seat.safetyPile = c.safeties;
  seat.coupFourrePoints = static_cast<std::int16_t>(c.coupFourres);
  // The hand holds only Km25 cards, and the cases vary just its length: 6 in most of them, 5 in
  // the delayed case, 0 in the blocked one.
  for (int i = 0; i < c.handLength; ++i) {
    seat.hand.append(Km25);
  }
  seat.twoHundredsPlayed = static_cast<std::int16_t>(c.twoHundreds);
  seat.total = static_cast<std::int16_t>(c.total);
  opponent.mileage = static_cast<std::int16_t>(c.opponentMileage);
  EXPECT_EQ(scoreHand(seat, opponent), c.expected) << c.name;
  // scoreHand must also write the combined total back into the seat: in the blocked case, 4000 +
  // 775 = 4775.
  EXPECT_EQ(seat.total, c.expected.combinedTotal);
}

// Comparing cases shows what each bonus hinges on. "trip, safe, shut-out, six cards" gets 700 +
// 400 + 300 + 500 = 1900. "trip with a 200" differs only by one 200 played and 25 opponent
// mileage, and gets 700 + 400 = 1100. Four safeties add 700 against 300 for three, and the blocked
// hand's single safety adds 100.
const ScoreCase scoreCases[] = {
    {"all four safeties",
     300,
     {ExtraTank, PunctureProof, DrivingAce, RightOfWay},
     0,
     6,
     0,
     100,
     0,
     {0, 300, 700, 0, 0, 0, 0, 0, 1000, 1000}},
    {"three safeties",
     400,
     {ExtraTank, PunctureProof, DrivingAce},
     0,
     6,
     0,
     100,
     0,
     {0, 400, 300, 0, 0, 0, 0, 0, 700, 700}},
    {"two coup fourres",
     200,
     {ExtraTank, DrivingAce},
     600,
     6,
     1,
     100,
     500,
     {500, 200, 200, 600, 0, 0, 0, 0, 1000, 1500}},
    {"trip, safe, shut-out, six cards",
     700,
     {},
     0,
     6,
     0,
     0,
     0,
     {0, 700, 0, 0, 400, 0, 300, 500, 1900, 1900}},
    {"trip, safe, shut-out, delayed",
     700,
     {PunctureProof},
     300,
     5,
     0,
     0,
     100,
     {100, 700, 100, 300, 400, 300, 300, 500, 2600, 2700}},
    {"trip with a 200", 700, {}, 0, 6, 1, 25, 0, {0, 700, 0, 0, 400, 0, 0, 0, 1100, 1100}},
    {"blocked", 675, {RightOfWay}, 0, 0, 0, 0, 4000, {4000, 675, 100, 0, 0, 0, 0, 0, 775, 4775}},
};

INSTANTIATE_TEST_SUITE_P(Scoring, ScoreHand, ::testing::ValuesIn(scoreCases), testing::NamedCase());

// winner is only checked when over is true, so in "both just short" its value is ignored.
struct EndCase {
  const char* name;
  int user, computer;
  bool over;
  SeatId winner;
};

class GameOver : public ::testing::TestWithParam<EndCase> {};

// The cases show that a total of 5000 ends the game, that a tie at 5000 goes to the computer, and
// that when both are past 5000 the higher total wins.
TEST_P(GameOver, Case) {
  EndCase c = GetParam();
  GameState state;
  state.userSeat.total = static_cast<std::int16_t>(c.user);
  state.computerSeat.total = static_cast<std::int16_t>(c.computer);
  EXPECT_EQ(isGameOver(state), c.over);
  if (c.over) {
    EXPECT_EQ(winner(state), c.winner);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Scoring, GameOver,
    ::testing::Values(EndCase{"computer ahead past 5000", 4990, 5100, true, SeatId::Computer},
                      EndCase{"user ahead past 5000", 5100, 4990, true, SeatId::User},
                      EndCase{"tie at 5000 goes to the computer", 5000, 5000, true,
                              SeatId::Computer},
                      EndCase{"both just short", 4999, 4999, false, SeatId::User},
                      EndCase{"computer at exactly 5000", 1200, 5000, true, SeatId::Computer},
                      EndCase{"both past 5000 the higher wins", 6000, 5500, true, SeatId::User}),
    testing::NamedCase());

}  // namespace
}  // namespace tolva

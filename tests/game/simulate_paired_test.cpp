// Paired games: each deal played by the tested and the classic player in the same seat against
// the same opponent, the gains worked out from the games, the same figures and lines for any
// number of threads, and the options that need --paired.

#include "game/simulate_paired.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "game/command_options.h"
#include "game/simulate.h"
#include "game/simulate_tournament.h"
#include "simulate_run.h"

namespace tolva {
namespace {

using testing::simulate;

TEST(PairedGames, EachDealIsPlayedByBothPlayersInBothSeats) {
  // Three different players, so that any of them in the wrong seat shows.
  const std::vector<PairedDeal> deals =
      playPairedDeals(5, 2, OpponentKind::Erratic, OpponentKind::Expert, 1);
  ASSERT_EQ(deals.size(), 2u);
  for (std::size_t d = 0; d < deals.size(); ++d) {
    const PairedDeal& deal = deals[d];
    ASSERT_EQ(deal.seed, gameSeed(5, static_cast<long long>(d) + 1));
    const auto same = [](const GameRecord& a, const GameRecord& b) {
      return a.winner == b.winner && a.hands == b.hands && a.userPoints == b.userPoints &&
             a.computerPoints == b.computerPoints;
    };
    using enum OpponentKind;
    EXPECT_TRUE(same(deal.testedAsUser, playRecordedGame(deal.seed, Erratic, Expert)));
    EXPECT_TRUE(same(deal.classicAsUser, playRecordedGame(deal.seed, Classic, Expert)));
    EXPECT_TRUE(same(deal.testedAsComputer, playRecordedGame(deal.seed, Expert, Erratic)));
    EXPECT_TRUE(same(deal.classicAsComputer, playRecordedGame(deal.seed, Expert, Classic)));
  }
}

// A game's record is its seats' own: the winner reached 5000 points and scored more than the
// other seat, whichever seat won.
TEST(PairedGames, AGamesRecordGivesEachSeatItsOwnPoints) {
  bool userWon = false;
  bool computerWon = false;
  for (std::uint32_t seed = 1; seed <= 6; ++seed) {
    const GameRecord game = playRecordedGame(seed, OpponentKind::Classic, OpponentKind::Classic);
    const bool user = game.winner == SeatId::User;
    const std::int32_t won = user ? game.userPoints : game.computerPoints;
    const std::int32_t lost = user ? game.computerPoints : game.userPoints;
    EXPECT_GE(won, 5000) << "seed " << seed;
    EXPECT_GT(won, lost) << "seed " << seed;
    EXPECT_GE(game.hands, 1) << "seed " << seed;
    (user ? userWon : computerWon) = true;
  }
  EXPECT_TRUE(userWon && computerWon) << "both seats win among the seeds";
}

// Two deals with known games: the gains are the means of the differences, seat by seat.
TEST(PairedGames, GainsAreMeansOfPairedDifferences) {
  auto game = [](SeatId winner, int hands, int user, int computer) {
    return GameRecord{winner, hands, user, computer};
  };
  std::vector<PairedDeal> deals(2);
  deals[0] = {1, game(SeatId::User, 2, 5000, 1000), game(SeatId::Computer, 2, 3000, 5000),
              game(SeatId::Computer, 4, 2000, 5200), game(SeatId::Computer, 4, 2000, 5200)};
  deals[1] = {2, game(SeatId::User, 3, 5100, 900), game(SeatId::User, 3, 5100, 300),
              game(SeatId::User, 2, 5000, 4000), game(SeatId::Computer, 2, 1000, 5000)};
  const PairedGain userWins = gainInGamesWon(deals, PairedSeats::User);
  EXPECT_DOUBLE_EQ(userWins.mean, 0.5);
  const PairedGain computerPoints = gainInPointsPerHand(deals, PairedSeats::Computer);
  EXPECT_DOUBLE_EQ(computerPoints.mean, (0.0 + (2000 - 2500)) / 2);
  const PairedGain both = gainInPointsPerHand(deals, PairedSeats::Both);
  // User: (2500 - 1500), (1700 - 1700); computer: 0, -500.
  EXPECT_DOUBLE_EQ(both.mean, (1000.0 + 0 + 0 - 500) / 4);
  // The differences' spread: (875^2 + 125^2 + 125^2 + 625^2) / 3 = 1187500 / 3.
  const double half = 1.959963984540054 * std::sqrt(1187500.0 / 3 / 4);
  EXPECT_NEAR(both.low, 125 - half, 1e-6);
  EXPECT_NEAR(both.high, 125 + half, 1e-6);
}

TEST(PairedGames, ThreadsChangeNeitherFiguresNorLines) {
  std::string one;
  std::string two;
  std::string err;
  ASSERT_EQ(simulate({"--simulate", "--paired", "expert", "--seed", "4", "--games", "1", "--jobs",
                      "1", "--game-lines"},
                     one, err),
            0);
  ASSERT_EQ(simulate({"--simulate", "--paired", "expert", "--seed", "4", "--games", "1", "--jobs",
                      "2", "--game-lines"},
                     two, err),
            0);
  EXPECT_EQ(two, one);
  EXPECT_TRUE(
      one.starts_with("game seed user computer winner hands user_points computer_points\n"
                      "1 0x"))
      << one;
  EXPECT_NE(one.find(" expert classic "), std::string::npos);
  EXPECT_NE(one.find(" classic expert "), std::string::npos);
  for (const char* row : {"\nuser ", "\ncomputer ", "\nboth "}) {
    EXPECT_NE(one.find(row), std::string::npos) << row;
  }
}

TEST(PairedGames, OptionsThatNeedPairedAreNamed) {
  struct Case {
    std::vector<const char*> args;
    std::string complaint;
  };
  for (const Case& c : std::vector<Case>{
           {{"--simulate", "--against", "erratic"}, "tolva: --against needs --paired\n"},
           {{"--simulate", "--game-lines"}, "tolva: --game-lines needs --paired\n"},
           {{"--simulate", "--paired", "expert", "--transcript"},
            "tolva: --paired and --transcript do not go together\n"},
       }) {
    std::string out;
    std::string err;
    EXPECT_EQ(simulate(c.args, out, err), 2);
    EXPECT_EQ(err, c.complaint);
    EXPECT_EQ(out, "");
  }
}

}  // namespace
}  // namespace tolva

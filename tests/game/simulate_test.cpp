// The simulation command: the tournament's figures against a count of its games made here, the
// same figures for any number of threads, the transcript as it always was for the classic
// players, and the complaints about bad arguments.

#include "game/simulate.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "engine/scoring.h"
#include "engine/table_events.h"
#include "engine/turn.h"
#include "game/command_options.h"
#include "game/simulate_tournament.h"
#include "opponent/choose_card.h"
#include "simulate_run.h"

namespace tolva {
namespace {

// Counts what a game's notifications tell.
struct HandCounter : TableEvents {
  // One counter is shared by every game in the loop below, so these totals run over the whole
  // tournament, just as the result's totals do.
  long long hands = 0;
  long long blocked = 0;
  long long userTrips = 0;
  long long computerTrips = 0;
  long long coupFourres = 0;
  // A hand that ends without a completed trip counts as blocked; a completed one adds a trip to
  // the seat that completed it, so hands equals blocked plus both seats' trips.
  void handOver(bool tripCompleted, SeatId completedBy) override {
    ++hands;
    blocked += tripCompleted ? 0 : 1;
    if (tripCompleted) {
      ++(completedBy == SeatId::User ? userTrips : computerTrips);
    }
  }
  // The cue carries no seat, so this total covers both players and can only be checked against the
  // sum of the two sides' coup fourrés.
  void cue(SoundCue cue) override { coupFourres += cue == SoundCue::CoupFourre ? 1 : 0; }
};

// Replays the same six games by hand, turn by turn, and checks that playTournament on one thread
// reports what this count sees.
TEST(Tournament, FiguresAgreeWithACountOfTheSameGames) {
  constexpr std::uint32_t seed = 31;
  constexpr int games = 6;
  HandCounter counter;
  long long userWins = 0;
  long long userPoints = 0;
  long long computerPoints = 0;
  for (int game = 1; game <= games; ++game) {
    GameState state;
    state.events = &counter;
    state.chooseCard = chooseCard;
    // Games are numbered from 1 here; the figures agree only if the tournament seeds its n-th game
    // with gameSeed(seed, n) in the same way.
    state.randomSeed = gameSeed(seed, game);
    startNewGame(state);
    while (true) {
      // Each hand starts with the user seat moving; the seats swap after every turn that does not
      // end the hand.
      PlayerState* mover = &state.userSeat;
      PlayerState* other = &state.computerSeat;
      while (!endsHand(computerTurn(state, *mover, *other))) {
        std::swap(mover, other);
      }
      // Each seat is scored against its opponent after every hand, the last hand of a game
      // included, because the game-over check comes after the scoring.
      userPoints += scoreHand(state.userSeat, state.computerSeat).totalForDeal;
      computerPoints += scoreHand(state.computerSeat, state.userSeat).totalForDeal;
      if (isGameOver(state)) {
        break;
      }
      dealHand(state);
    }
    // The computer's wins are taken as games minus userWins below, so every game is expected to
    // end with a winner in one of the two seats.
    userWins += winner(state) == SeatId::User ? 1 : 0;
  }

  const TournamentResult result =
      playTournament(seed, games, OpponentKind::Classic, OpponentKind::Classic, 1);
  EXPECT_EQ(result.games, games);
  EXPECT_EQ(result.hands, counter.hands);
  EXPECT_EQ(result.blockedHands, counter.blocked);
  EXPECT_EQ(result.user.gamesWon, userWins);
  EXPECT_EQ(result.computer.gamesWon, games - userWins);
  EXPECT_EQ(result.user.points, userPoints);
  EXPECT_EQ(result.computer.points, computerPoints);
  EXPECT_EQ(result.user.trips, counter.userTrips);
  EXPECT_EQ(result.computer.trips, counter.computerTrips);
  EXPECT_EQ(result.user.coupFourres + result.computer.coupFourres, counter.coupFourres);
  // More hands than games means at least one of the six games ran past its first hand, so the
  // per-hand counts are exercised.
  EXPECT_GT(result.hands, games);
}

// Two games of the Expert against the classic player on seed 8 must give the same eleven figures
// whether one thread or two play them.
TEST(Tournament, ThreadsDoNotChangeTheFigures) {
  auto figures = [](int jobs) {
    const TournamentResult r =
        playTournament(8, 2, OpponentKind::Expert, OpponentKind::Classic, jobs);
    return std::vector<long long>{
        r.hands,          r.blockedHands,         r.user.gamesWon,   r.user.points,
        r.user.trips,     r.user.coupFourres,     r.user.stopped,    r.computer.points,
        r.computer.trips, r.computer.coupFourres, r.computer.stopped};
  };
  EXPECT_EQ(figures(2), figures(1));
}

// The expected bounds fit z = 1.96: for 50 of 100 the centre is 0.5 and the half-width 1.96 ×
// sqrt(0.0025 + 0.000096) / 1.0384 ≈ 0.0962, giving 0.4038 to 0.5962. The tolerance 5e-4 allows
// for the four decimals.
TEST(Tournament, WinRateIntervalByWilsonsMethod) {
  struct Case {
    long long wins, games;
    double low, high;
  };
  for (const Case& c : std::vector<Case>{{50, 100, 0.4038, 0.5962},
                                         {0, 10, 0.0, 0.2775},
                                         {10, 10, 0.7225, 1.0},
                                         {2480, 4000, 0.6049, 0.6349}}) {
    const Interval interval = winRateInterval(c.wins, c.games);
    EXPECT_NEAR(interval.low, c.low, 5e-4) << c.wins << " of " << c.games;
    EXPECT_NEAR(interval.high, c.high, 5e-4) << c.wins << " of " << c.games;
  }
}

using testing::simulate;

// Naming both players as classic and running on two threads must leave the transcript exactly as
// the default run prints it.
TEST(Simulation, NamingTheClassicPlayersKeepsTheTranscript) {
  std::string plain;
  std::string named;
  std::string err;
  ASSERT_EQ(simulate({"--simulate", "--seed", "9", "--games", "2", "--transcript"}, plain, err), 0);
  ASSERT_EQ(simulate({"--simulate", "--seed", "9", "--games", "2", "--transcript", "--user",
                      "classic", "--computer", "classic", "--jobs", "2"},
                     named, err),
            0);
  EXPECT_EQ(named, plain);
  // Guards against the two runs agreeing only because both printed nothing.
  EXPECT_NE(plain.find("winner "), std::string::npos);
}

TEST(Simulation, ThePlayersNameTheirRows) {
  std::string out;
  std::string err;
  ASSERT_EQ(
      simulate({"--simulate", "--seed", "3", "--games", "2", "--computer", "expert", "--jobs", "1"},
               out, err),
      0);
  // The row labels are padded to one width, so "user" is followed by five spaces and "computer" by
  // one before the player's name.
  EXPECT_NE(out.find("\nuser     classic "), std::string::npos) << out;
  EXPECT_NE(out.find("\ncomputer expert "), std::string::npos) << out;
  EXPECT_NE(out.find("games: 2, hands: "), std::string::npos) << out;
}

// Each bad argument must end the run with status 2, and standard error must begin with the
// complaint and then the usage text.
TEST(Simulation, BadArgumentsAreNamed) {
  struct Case {
    std::vector<const char*> args;
    std::string complaint;
  };
  for (const Case& c : std::vector<Case>{
           {{"--simulate", "--user", "wizard"},
            "tolva: --user wizard: P is classic|expert|erratic"},
           {{"--simulate", "--computer"},
            "tolva: --computer needs a value: P is classic|expert|erratic"},
           {{"--simulate", "--jobs", "0"}, "tolva: --jobs 0: N is 1 to 256"},
       }) {
    std::string out;
    std::string err;
    EXPECT_EQ(simulate(c.args, out, err), 2);
    EXPECT_TRUE(err.starts_with(c.complaint + "\nusage: tolva")) << err;
  }
}

}  // namespace
}  // namespace tolva

// Whole hands played by script to the score sheet, its figures, its OK button and the end of a
// game.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scoring.h"
#include "game/game_menus.h"
#include "game_test_support.h"
#include "screen/picture_catalogue.h"
#include "ui/menus.h"

namespace tolva {
namespace {

// The top y of each figure's row on the sheet, in the order figures() returns them; the gaps widen
// from 12 to 18 and 16 for the last two rows, the totals.
constexpr std::array<int, 10> SheetRows = {136, 148, 160, 172, 184, 196, 208, 220, 238, 254};

// Puts a HandScore's ten figures in sheet order, so expectColumn can pair figure k with
// SheetRows[k].
std::array<int, 10> figures(const HandScore& s) {
  return {s.broughtForward, s.milestones, s.safeties, s.coupFourres,  s.tripCompleted,
          s.delayedAction,  s.safeTrip,   s.shutOut,  s.totalForDeal, s.combinedTotal};
}

// The column at right edge x shows the seat's name and exactly these figures.
void expectColumn(int x, const std::string& name, const HandScore& score) {
  // The name sits right-aligned at x in the band y 124 to 135, above the first figure row.
  EXPECT_TRUE(showsText({x - 62, 124, x + 4, 135}, x, 124, RightText, BoldFont, name, 0));
  const std::array<int, 10> expected = figures(score);
  for (std::size_t row = 0; row < expected.size(); ++row) {
    const int y = SheetRows[row];
    SCOPED_TRACE(testing::Message() << "row at y " << y);
    EXPECT_TRUE(showsText({x - 62, y, x + 4, y + 11}, x, y, RightText, BoldFont,
                          std::to_string(expected[row]), 0));
  }
}

TEST_F(GameTest, AWholeHandEndsOnTheScoreSheetWithScoreHandsFigures) {
  startGame(7);
  playHandOut();
  ASSERT_TRUE(runProgram().scriptEnded);

  GameState& state = currentGame();
  EXPECT_FALSE(state.userSeat.humanControlled);
  EXPECT_FALSE(state.computerSeat.humanControlled);
  // The seats as the hand ended, scored again from the totals brought forward (0 in a new game).
  PlayerState user = state.userSeat;
  PlayerState computer = state.computerSeat;
  user.total = 0;
  computer.total = 0;
  // The copies let scoreHand recompute the hand without touching the live seats; each seat is
  // scored against the other, as at the hand's end.
  const HandScore userScore = scoreHand(user, computer);
  const HandScore computerScore = scoreHand(computer, user);
  // In a new game each live total must equal the combined total worked out from zero.
  EXPECT_EQ(state.userSeat.total, userScore.combinedTotal);
  EXPECT_EQ(state.computerSeat.total, computerScore.combinedTotal);
  expectColumn(294, "PCUSER", userScore);
  expectColumn(364, "HAL2001", computerScore);

  // The topmost window is the score sheet, and its corners are fixed.
  const Window& sheet = *topWindow();
  EXPECT_EQ((std::array<int, 4>{sheet.x1, sheet.y1, sheet.x2, sheet.y2}),
            (std::array<int, 4>{90, 80, 388, 320}));
  for (int item : {AutoplayItem, ReverseRolesItem, ShowOpponentCardsItem}) {
    EXPECT_FALSE(findMenuItem(OptionsMenu, item)->enabled);
  }
  EXPECT_TRUE(findMenuItem(OptionsMenu, SoundItem)->enabled);
  EXPECT_TRUE(findMenuItem(GameMenu, 1)->enabled);
  // The hand's end: seven rising runs of 700 to 3100 Hz, 91 beeps, then half a second of quiet.
  std::vector<int> sweep;
  for (int run = 0; run < 7; ++run) {
    for (int f = 700; f <= 3100; f += 200) {
      sweep.push_back(f);
    }
  }
  std::vector<int> heard;
  for (const Tone& t : screen.tones()) {
    heard.push_back(t.hertz);
  }
  // std::search finds the first place where all 91 sweep tones occur in a row.
  const auto found = std::search(heard.begin(), heard.end(), sweep.begin(), sweep.end());
  ASSERT_NE(found, heard.end());
  // Index of the sweep's last beep: a sweep found at index 3 ends at 3 + 91 - 1 = 93.
  const std::size_t last = static_cast<std::size_t>(found - heard.begin()) + sweep.size() - 1;
  // A sweep that ends the recording leaves no following tone to check.
  if (last + 1 < heard.size()) {
    const std::vector<Tone> tones = screen.tones();
    // Any tone after the sweep must start at least 550 ms after the last beep starts.
    EXPECT_GE(tones[last + 1].startMs, tones[last].startMs + 50 + 500);
  }
}

TEST_F(GameTest, OkDealsTheNextHandWithTheTotalsCarried) {
  startGame(7);
  playHandOut();
  int userTotal = 0;
  int computerTotal = 0;
  // The totals are read in the same action, before the click, so they are the ones the OK carries
  // into the next deal.
  act([&] {
    userTotal = currentGame().userSeat.total;
    computerTotal = currentGame().computerSeat.total;
    screen.move(345, 281).press().release();
  });
  ASSERT_TRUE(runProgram().scriptEnded);

  const GameState& state = currentGame();
  EXPECT_EQ(state.userSeat.total, userTotal);
  EXPECT_EQ(state.computerSeat.total, computerTotal);
  // A fresh deal: seven cards in the hand and 88 left to draw.
  EXPECT_EQ(state.userSeat.hand.length(), 7);
  EXPECT_EQ(state.drawPile.length(), 88);
  EXPECT_TRUE(state.userSeat.humanControlled);
  EXPECT_EQ(windowAbove(baseWindow(), 16 + 13 + 1), nullptr);  // the sheet is gone
  EXPECT_TRUE(findMenuItem(OptionsMenu, AutoplayItem)->enabled);
}

// The seed of a first hand that runs through the whole draw pile when both seats play as the
// computer player would.
std::uint32_t seedThatEmptiesTheDrawPile() {
  // Has no upper bound, so it ends only once a seed empties the pile.
  for (std::uint32_t seed = 1;; ++seed) {
    GameState trial;
    trial.randomSeed = seed;
    trial.chooseCard = chooseCard;
    startNewGame(trial);
    PlayResult result = PlayResult::Continue;
    // The user seat moves first; once its turn ends the hand, the computer seat does not move.
    while (!endsHand(result)) {
      result = computerTurn(trial, trial.userSeat, trial.computerSeat);
      if (!endsHand(result)) {
        result = computerTurn(trial, trial.computerSeat, trial.userSeat);
      }
    }
    if (trial.drawPile.empty()) {
      return seed;
    }
  }
}

TEST_F(GameTest, AHandThatUsesUpTheDrawPileShowsItsBlankFace) {
  startGame(seedThatEmptiesTheDrawPile());
  playHandOut();
  ASSERT_TRUE(runProgram().scriptEnded);

  ASSERT_TRUE(currentGame().drawPile.empty());
  EXPECT_TRUE(
      showsText(DrawPileLabelLine, 585, 117, CenterText, TinyFont, "CARDS REMAINING :   0", 0));
  // Draws the expected blank face on page 1, then compares it pixel by pixel with what page 0
  // shows.
  selectDrawingPage(1);
  SetFillStyle(SolidFill, 15);  // the draw pile's box
  Bar(538, 20, 633, 115);
  drawPicture(538, 20, BlankCardPicture, 15);
  selectDrawingPage(0);
  for (int y = 20; y <= 115; ++y) {
    for (int x = 538; x <= 633; ++x) {
      ASSERT_EQ(displayMemory().pixel(0, x, y), displayMemory().pixel(1, x, y)) << x << "," << y;
    }
  }
}

struct GameOverCase {
  int userTotal;
  int computerTotal;
  const char* message;
};

// Runs the test below once for each GameOverCase.
class GameOverTest : public GameTest, public testing::WithParamInterface<GameOverCase> {};

TEST_P(GameOverTest, EndsWithTheWinnersMessageAndOkStartsANewGame) {
  const GameOverCase& c = GetParam();
  startGame(7);
  // The totals are set before the hand is played, so the hand's points are added on top of them.
  act([&] {
    currentGame().userSeat.total = static_cast<std::int16_t>(c.userTotal);
    currentGame().computerSeat.total = static_cast<std::int16_t>(c.computerTotal);
  });
  playHandOut();
  bool shown = false;
  act([&] {
    // Read before the click, because the OK starts a new game and clears the message.
    shown = showsText({105, 275, 320, 288}, 105, 275, LeftText, BoldFont, c.message, 12);
    screen.move(345, 281).press().release();
  });
  ASSERT_TRUE(runProgram().scriptEnded);
  EXPECT_TRUE(shown);
  // After the OK, a new game: both totals are 0 and seven cards are dealt.
  EXPECT_EQ(currentGame().userSeat.total, 0);
  EXPECT_EQ(currentGame().computerSeat.total, 0);
  EXPECT_EQ(currentGame().userSeat.hand.length(), 7);
}

// With both seats at 5000 before the hand, the computer's message is expected.
INSTANTIATE_TEST_SUITE_P(Totals, GameOverTest,
                         testing::Values(GameOverCase{5000, 0, "Congratulations You Win!!"},
                                         GameOverCase{0, 5000, "I Win!! Better Luck next time"},
                                         GameOverCase{5000, 5000, "I Win!! Better Luck next time"}),
                         [](const auto& info) {
                           // Names each case from its totals, such as User5000Computer0.
                           return "User" + std::to_string(info.param.userTotal) + "Computer" +
                                  std::to_string(info.param.computerTotal);
                         });

}  // namespace
}  // namespace tolva

// The dealt table and the human's turn: the layout, the pop-out, plays, refusals, discards and
// the hint, through the real program and a pointer script.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "game_test_support.h"
#include "opponent/expert.h"
#include "ui/menus.h"
#include "ui/overlap.h"

namespace tolva {
namespace {

// seedDealing searches for a seed whose first deal puts a Roll in the user's hand.
std::uint32_t seedWithRollInHand() {
  return seedDealing([](const GameState& s) { return s.userSeat.hand.contains(CardCode::Roll); });
}

// Beeps in the tone log from `first` on, as frequencies.
std::vector<int> frequencies(const std::vector<Tone>& tones, std::size_t first = 0) {
  // Starting at `first` lets a test ignore the beeps made before its action.
  std::vector<int> heard;
  for (std::size_t i = first; i < tones.size(); ++i) {
    heard.push_back(tones[i].hertz);
  }
  return heard;
}

// True only when `run` appears in `heard` as one unbroken stretch, in order.
bool contains(const std::vector<int>& heard, const std::vector<int>& run) {
  return std::search(heard.begin(), heard.end(), run.begin(), run.end()) != heard.end();
}

// The table's windows in the order the deal opens them.
constexpr std::array<Rect, 16> TableLayout = {{
    {3, 205, 97, 225},
    {100, 205, 124, 225},
    {2, 18, 103, 198},
    {101, 18, 202, 158},
    {200, 18, 420, 158},
    {198, 139, 298, 152},
    {198, 149, 298, 162},
    {320, 80, 518, 181},
    {2, 239, 103, 348},
    {536, 18, 637, 127},
    {220, 186, 440, 326},
    {198, 307, 298, 320},
    {198, 317, 298, 330},
    {438, 186, 539, 326},
    {536, 168, 637, 348},
    {320, 247, 518, 348},
}};

// The pixels of the outline and shadow that drawShadowBox draws for a box, which the table's
// boxes draw in black.
std::vector<std::array<int, 2>> framePixels(const Rect& r) {
  // The outline runs from x1 to x2 - 2 and y1 to y2 - 2; the shadow adds two pixels to the right
  // and below, each line shifted one pixel further. For {2, 18, 103, 198} the outline's right edge
  // is x = 101 and the shadow fills columns 102 and 103.
  std::vector<std::array<int, 2>> pixels;
  for (int x = r.x1; x <= r.x2 - 2; ++x) {
    pixels.push_back({x, r.y1});
    pixels.push_back({x, r.y2 - 2});
  }
  for (int y = r.y1; y <= r.y2 - 2; ++y) {
    pixels.push_back({r.x1, y});
    pixels.push_back({r.x2 - 2, y});
  }
  for (int x = r.x1 + 1; x <= r.x2 - 1; ++x) {
    pixels.push_back({x, r.y2 - 1});
  }
  for (int x = r.x1 + 2; x <= r.x2 - 2; ++x) {
    pixels.push_back({x, r.y2});
  }
  for (int y = r.y1 + 1; y <= r.y2 - 1; ++y) {
    pixels.push_back({r.x2 - 1, y});
  }
  for (int y = r.y1 + 2; y <= r.y2; ++y) {
    pixels.push_back({r.x2, y});
  }
  return pixels;
}

// The outline and shadow pixels of the table's boxes (windows 3 to 16, wherever they lie in the
// stack now) that no window above shows in another colour than black, as "x,y" texts.
std::vector<std::string> brokenOutlinePixels() {
  std::vector<std::string> broken;
  // Starts just above the base window and climbs the stack to its top.
  for (const Window* w = baseWindow().above; w != nullptr; w = w->above) {
    const Rect r = {w->x1, w->y1, w->x2, w->y2};
    // A window counts only if its rectangle matches one of layout windows 3 to 16; windows 1 and 2
    // and every card window are left out.
    const bool tableBox =
        std::any_of(TableLayout.begin() + 2, TableLayout.end(), [&](const Rect& t) {
          return t.x1 == r.x1 && t.y1 == r.y1 && t.x2 == r.x2 && t.y2 == r.y2;
        });
    if (!tableBox) {
      continue;
    }
    for (const auto& [x, y] : framePixels(r)) {
      bool covered = false;
      // A pixel under any higher window is skipped whatever that window shows there.
      for (const Window* a = w->above; a != nullptr && !covered; a = a->above) {
        covered = x >= a->x1 && x <= a->x2 && y >= a->y1 && y <= a->y2;
      }
      // Colour 0 is the black the boxes draw in; any other colour on an uncovered frame pixel is
      // reported.
      if (!covered && pixelAt(x, y) != 0) {
        broken.push_back(std::to_string(x) + "," + std::to_string(y));
      }
    }
  }
  return broken;
}

TEST_F(GameTest, DealtTableHasItsSixteenWindowsAndSevenCards) {
  startGame(1);
  ASSERT_TRUE(runProgram().scriptEnded);

  for (int n = 1; n <= 16; ++n) {
    SCOPED_TRACE(testing::Message() << "table window " << n);
    // windowAbove counts from the base window, so n = 1 is the first window the deal opens.
    const Window* w = windowAbove(baseWindow(), n);
    ASSERT_NE(w, nullptr);
    const Rect& r = TableLayout[static_cast<std::size_t>(n - 1)];
    EXPECT_EQ((std::array<int, 4>{w->x1, w->y1, w->x2, w->y2}),
              (std::array<int, 4>{r.x1, r.y1, r.x2, r.y2}));
    // Windows 3 and 15, the columns at the left and right edges that hold the hands, are the only
    // ones that cannot be moved.
    const bool handArea = n == 3 || n == 15;
    EXPECT_EQ(w->movable, !handArea);
  }
  int cardWindows = 0;
  // Windows above the sixteenth are the cards: 7 for the user and 6 for the computer make 13.
  for (Window* w = windowAbove(baseWindow(), 17); w != nullptr; w = w->above) {
    ++cardWindows;
  }
  EXPECT_EQ(cardWindows, 13);

  const GameState& state = currentGame();
  EXPECT_EQ(state.userSeat.hand.length(), 7);
  EXPECT_EQ(state.computerSeat.hand.length(), 6);
  // 7 + 6 + 88 = 101, the count the label showed before the deal.
  EXPECT_EQ(state.drawPile.length(), 88);
  const Window& seventh = *tableWindows().user.cardWindow[7];
  EXPECT_EQ(seventh.x1, 4);
  // The cards stand 13 pixels apart from y = 20, so the seventh starts at 20 + 13 × 6 = 98.
  EXPECT_EQ(seventh.y1, 20 + 13 * 6);
  // The whole label line: " 88" stands exactly where "101" stood, with nothing of it left over.
  EXPECT_TRUE(
      showsText(DrawPileLabelLine, 585, 117, CenterText, TinyFont, "CARDS REMAINING :  88", 0));
  EXPECT_TRUE(findMenuItem(2, 1)->enabled);
}

// The white behind the draw pile's count stays inside its box, from the first deal to the
// blank face of the empty pile.
TEST_F(GameTest, EveryBoxOfTheTableKeepsItsOutlineAndShadow) {
  startGame(1);
  std::vector<std::string> brokenAfterDeal;
  // With the pointer off every box no card pops out over a frame while the pixels are read.
  act([this] { screen.move(150, 175); });  // the pointer off every box
  act([&] { brokenAfterDeal = brokenOutlinePixels(); });
  // The second check comes only once autoplay has emptied the draw pile, so the blank face is
  // drawn.
  autoplayUntil([] { return currentGame().drawPile.empty(); });
  act([this] { screen.move(150, 175); });
  ASSERT_TRUE(runProgram().scriptEnded);

  EXPECT_EQ(brokenAfterDeal, std::vector<std::string>{});
  ASSERT_TRUE(currentGame().drawPile.empty());
  EXPECT_EQ(brokenOutlinePixels(), std::vector<std::string>{});
}

TEST_F(GameTest, PointingPopsACardOutBy92PixelsAndTheNextOnePutsItBack) {
  startGame(1);
  int popped3 = 0;
  int back3 = 0;
  int popped5 = 0;
  act([this] {
    int x = 0;
    int y = 0;
    // cardStrip gives a point on the visible strip of the user's third card.
    cardStrip(SeatId::User, 3, x, y);
    screen.move(x, y);
  });
  act([&] {
    popped3 = tableWindows().user.cardWindow[3]->x1;
    int x = 0;
    int y = 0;
    cardStrip(SeatId::User, 5, x, y);
    screen.move(x, y);
  });
  act([&] {
    back3 = tableWindows().user.cardWindow[3]->x1;
    popped5 = tableWindows().user.cardWindow[5]->x1;
    // Clicking the bare desktop puts the fifth card back, so it ends at x1 = 4.
    screen.move(150, 175).press().release();  // the bare desktop
  });
  ASSERT_TRUE(runProgram().scriptEnded);
  // A popped card moves from x1 = 4 to 4 + 92 = 96.
  EXPECT_EQ(popped3, 96);
  EXPECT_EQ(back3, 4);
  EXPECT_EQ(popped5, 96);
  EXPECT_EQ(tableWindows().user.cardWindow[5]->x1, 4);
  EXPECT_EQ(currentGame().userSeat.hand.length(), 7);
  // 12000 Hz is the select cue, as cueSelect's single beep shows.
  EXPECT_TRUE(contains(frequencies(screen.tones()), {12000, 12000, 12000}));
}

// Leaving the card for the bare desktop: without the pop-out the selection ends there and then,
// so the menus answer at once; with it the card stays out until a click.
struct LeaveCase {
  // Whether the pop-out stays on for this case.
  bool popOut;
  // How many select beeps the pointing and the leaving make.
  int selectCues;
  // Whether the game menu drops down once the pointer reaches it.
  bool menuOpens;
};

class LeavingTheCardTest : public GameTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingTheCardTest, ForTheDesktopEndsTheSelectionOnlyWithoutThePopOut) {
  const LeaveCase& c = GetParam();
  startGame(1);
  // The pop-out starts on, so choosing its item once turns it off.
  if (!c.popOut) {
    chooseMenuItem(OptionsMenu, PopOutItem);
  }
  std::size_t tonesBefore = 0;
  act([&] {
    tonesBefore = screen.tones().size();
    int x = 0;
    int y = 0;
    cardStrip(SeatId::User, 3, x, y);
    screen.move(x, y);
  });
  act([this] { screen.move(150, 175); });  // the bare desktop
  std::vector<int> cues;
  act([&] {
    cues = frequencies(screen.tones(), tonesBefore);
    int x = 0;
    int y = 0;
    areaCentre(baseWindow(), GameMenu, x, y);
    screen.move(x, y);
  });
  bool menuOpen = false;
  // No table window starts above y = 18, so a top window starting higher can only be the dropped
  // menu.
  act([&] { menuOpen = topWindow() != &baseWindow() && topWindow()->y1 < 18; });
  ASSERT_TRUE(runProgram().scriptEnded);

  EXPECT_EQ(cues, std::vector<int>(static_cast<std::size_t>(c.selectCues), 12000));
  EXPECT_EQ(menuOpen, c.menuOpens);
  // With the pop-out on the third card stays out at 96; without it it is back at 4.
  EXPECT_EQ(tableWindows().user.cardWindow[3]->x1, c.popOut ? 96 : 4);
}

INSTANTIATE_TEST_SUITE_P(PopOut, LeavingTheCardTest,
                         ::testing::Values(LeaveCase{false, 2, true}, LeaveCase{true, 1, false}),
                         [](const auto& info) { return info.param.popOut ? "On" : "Off"; });

TEST_F(GameTest, ALegalLeftClickPlaysTheCardAndTheComputerAnswers) {
  startGame(seedWithRollInHand());
  std::size_t tonesBefore = 0;
  act([&] { tonesBefore = screen.tones().size(); });
  // find gives the card's 1-based place in the hand, which clickNow takes.
  act([this] { clickNow(currentGame().userSeat.hand.find(CardCode::Roll), MouseButton::Left); });
  ASSERT_TRUE(runProgram().scriptEnded);

  const GameState& state = currentGame();
  // Either the Roll is still on top, or the computer's answer laid a card on it, leaving two.
  EXPECT_TRUE(state.userSeat.battlePile.topIs(CardCode::Roll) ||
              state.userSeat.battlePile.length() == 2);
  // The user drew after playing, so the hand is back to seven.
  EXPECT_EQ(state.userSeat.hand.length(), 7);
  EXPECT_LE(state.computerSeat.hand.length(), 6);
  // The played Roll is no longer counted as unseen, leaving 13.
  EXPECT_EQ(state.cardTable[index(CardCode::Roll)].unseenCount, 13);
  const std::vector<int> heard = frequencies(screen.tones(), tonesBefore);
  // One select beep, then three 500 Hz beeps as the card is picked up.
  EXPECT_TRUE(contains(heard, {12000, 500, 500, 500}));  // selected, then picked
  // cueRoll: 1200, 1400 and 1600 Hz four times over, 50 ms each.
  std::vector<int> roll;
  for (int run = 0; run < 4; ++run) {
    roll.insert(roll.end(), {1200, 1400, 1600});
  }
  EXPECT_TRUE(contains(heard, roll));
  for (const Tone& t : screen.tones()) {
    EXPECT_EQ(t.lengthMs, 50u);
  }
  // The computer's turn ends with a 4000 Hz beep, the last one heard.
  EXPECT_EQ(heard.back(), 4000);  // the computer's turn ends
  // The status line shows "ROLL!" in colour 0; the discard test below expects colour 4 for the
  // same text.
  EXPECT_TRUE(showsText({203, 141, 275, 147}, 203, 141, LeftText, TinyFont, "ROLL!", 0));
}

TEST_F(GameTest, ASafetyKeepsTheTurnAndTheDrawnCardShowsAtTheBottom) {
  const std::uint32_t seed = seedDealing([](const GameState& s) {
    return std::any_of(s.userSeat.hand.begin(), s.userSeat.hand.end(), isSafety);
  });
  startGame(seed);
  act([this] {
    const CardString& hand = currentGame().userSeat.hand;
    const auto safety = std::find_if(hand.begin(), hand.end(), isSafety);
    // The iterator distance is 0-based and clickNow takes 1-based places, hence the + 1.
    clickNow(static_cast<int>(safety - hand.begin()) + 1, MouseButton::Left);
  });
  ASSERT_TRUE(runProgram().scriptEnded);

  const GameState& state = currentGame();
  EXPECT_EQ(state.userSeat.safetyPile.length(), 1);
  EXPECT_EQ(state.userSeat.hand.length(), 7);
  // The safety keeps the turn: the user played and drew, so the computer has not played and still
  // holds six, and the pile lost one card, 88 to 87.
  EXPECT_EQ(state.computerSeat.hand.length(), 6);
  EXPECT_EQ(state.drawPile.length(), 87);
  const Window& drawn = *tableWindows().user.cardWindow[7];
  EXPECT_EQ(drawn.y1, 20 + 13 * 6);
  // The drawn card goes to the seventh place at y = 98 and is the top window.
  EXPECT_EQ(topWindow(), &drawn);
}

TEST_F(GameTest, AnIllegalLeftClickIsRefusedAndChangesNothing) {
  startGame(1);
  GameState before;
  std::size_t tonesBefore = 0;
  act([&] {
    // The copy is taken inside act so it holds the state at the moment of the click.
    before = currentGame();
    tonesBefore = screen.tones().size();
    const GameState& state = currentGame();
    int k = 1;
    // k ends at the first card, counting from 1, that the user may not play.
    while (canPlayCard(k, state.userSeat, state.computerSeat)) {
      ++k;
    }
    clickNow(k, MouseButton::Left);
  });
  ASSERT_TRUE(runProgram().scriptEnded);

  const GameState& state = currentGame();
  EXPECT_EQ(state.userSeat.hand, before.userSeat.hand);
  EXPECT_EQ(state.computerSeat.hand, before.computerSeat.hand);
  EXPECT_EQ(state.drawPile, before.drawPile);
  // Refusal sounds as three 500 Hz beeps followed by two at 4000 Hz.
  EXPECT_TRUE(contains(frequencies(screen.tones(), tonesBefore), {500, 500, 500, 4000, 4000}));
}

TEST_F(GameTest, ARightClickDiscardsEvenAPlayableCard) {
  const std::uint32_t seed = seedWithRollInHand();
  startGame(seed);
  int roll = 0;
  act([&] {
    roll = currentGame().userSeat.hand.find(CardCode::Roll);
    clickNow(roll, MouseButton::Right);
  });
  ASSERT_TRUE(runProgram().scriptEnded);

  const GameState& state = currentGame();
  // The discarded Roll never reaches the user's battle pile.
  EXPECT_TRUE(state.userSeat.battlePile.empty());
  EXPECT_EQ(state.cardTable[index(CardCode::Roll)].unseenCount,
            13 - state.computerSeat.battlePile.count(CardCode::Roll));
  EXPECT_EQ(state.userSeat.hand.length(), 7);
  // 88 - 2: the user drew after the discard and the computer drew for its own turn.
  EXPECT_EQ(state.drawPile.length(), 86);
  // The status line names the card in red.
  EXPECT_TRUE(showsText({203, 141, 275, 147}, 203, 141, LeftText, TinyFont, "ROLL!", 4));
}

// The hint names what the chosen computer player would play in the human's place.
class HintTest : public GameTest {
 public:
  // The player chooses on a copy of the game, so working out the expected card changes nothing in
  // the real one.
  void expectHintOf(ChooseCardFunction player, std::vector<std::string> arguments) {
    startGame(1);
    CardChoice expected;
    std::size_t tonesBefore = 0;
    act([&] {
      EXPECT_EQ(currentGame().chooseCard, player);
      GameState copy = currentGame();
      expected = player(copy, copy.userSeat, copy.computerSeat);
      tonesBefore = screen.tones().size();
      // The hint sounds while the button is still down; the release comes during the beeps.
      screen.move(112, 215).press().after(1).release();
    });
    int x = 0;
    int y = 0;
    act([&] {
      x = pointer().pointerX;
      y = pointer().pointerY;
    });
    ASSERT_TRUE(runProgram(std::move(arguments)).scriptEnded);

    // The choice's position picks the card window the pointer should land on.
    const Window& card = *tableWindows().user.cardWindow[expected.position];
    // The hint puts the pointer 10 pixels in from the right end of a card 95 pixels wide starting
    // at x = 4, at 89, and 4 pixels below the card's top.
    EXPECT_EQ(x, 4 + 95 - 10);
    EXPECT_EQ(y, card.y1 + 4);
    // cueHint gives five beeps, 2000 Hz for a discard and 4000 Hz for a play, so the tone says
    // which the player chose.
    const int hint = expected.discard ? 2000 : 4000;
    EXPECT_TRUE(contains(frequencies(screen.tones(), tonesBefore), {hint, hint, hint, hint, hint}));
  }
};

TEST_F(HintTest, TheHintPutsThePointerOnTheClassicChoice) {
  expectHintOf(chooseCard, {});
}

TEST_F(HintTest, WithTheExpertTheHintPutsThePointerOnItsChoice) {
  expectHintOf(expertChooseCard, {"--opponent", "expert"});
}

TEST_F(GameTest, AnOpponentThatIsNoPlayerStopsBeforeTheWindowOpens) {
  // An opponent name the program does not know ends the run with status 2.
  runProgram({"--opponent=wizard"});
  EXPECT_EQ(exitStatus, 2);
}

TEST_F(GameTest, ReversingRolesTwiceLetsTheComputerPlayOneTurnForEachSeat) {
  startGame(1);
  bool reversed = false;
  bool computerSeatHuman = false;
  bool computerSeatFaceUp = false;
  bool userSeatFaceUp = true;
  int drawPileAfterFirst = 0;
  // The button acts on the press; the release comes while the computer plays.
  act([this] { screen.move(50, 215).press().after(1).release(); });
  act([&] {
    const GameState& state = currentGame();
    reversed = state.rolesReversed;
    computerSeatHuman = state.computerSeat.humanControlled;
    computerSeatFaceUp = state.computerSeat.faceUp;
    userSeatFaceUp = state.userSeat.faceUp;
    drawPileAfterFirst = state.drawPile.length();
    screen.move(50, 215).press().after(1).release();
  });
  ASSERT_TRUE(runProgram().scriptEnded);

  EXPECT_TRUE(reversed);
  EXPECT_TRUE(computerSeatHuman);
  EXPECT_TRUE(computerSeatFaceUp);
  EXPECT_FALSE(userSeatFaceUp);
  // The computer played userSeat's turn, and computerSeat drew for its own.
  EXPECT_EQ(drawPileAfterFirst, 87);
  const GameState& state = currentGame();
  EXPECT_FALSE(state.rolesReversed);
  EXPECT_TRUE(state.userSeat.humanControlled);
  EXPECT_FALSE(state.computerSeat.humanControlled);
  EXPECT_TRUE(state.userSeat.faceUp);
  EXPECT_FALSE(state.computerSeat.faceUp);
  // Two turns, each followed by a draw, take the pile from 88 to 86.
  EXPECT_EQ(state.drawPile.length(), 86);
  EXPECT_EQ(state.userSeat.hand.length(), 7);
  // Only the human's cards take the pointer.
  for (int k = 1; k <= 6; ++k) {
    // Computer card windows carry no pointer areas once the roles are back, so only the user's
    // cards answer the pointer.
    EXPECT_EQ(tableWindows().computer.cardWindow[k]->areas, nullptr);
  }
  EXPECT_NE(tableWindows().user.cardWindow[1]->areas, nullptr);
}

TEST_F(GameTest, WithRolesReversedTheRightHandColumnPopsOutToTheLeft) {
  startGame(1);
  act([this] { screen.move(50, 215).press().after(1).release(); });
  int popped = 0;
  act([this] {
    int x = 0;
    int y = 0;
    cardStrip(SeatId::Computer, 2, x, y);
    screen.move(x, y);
  });
  act([&] { popped = tableWindows().computer.cardWindow[2]->x1; });
  ASSERT_TRUE(runProgram().scriptEnded);
  // Cards in the right-hand column start at x1 = 538 and pop 92 pixels to the left, ending at 446.
  EXPECT_EQ(popped, 538 - 92);
}

}  // namespace
}  // namespace tolva

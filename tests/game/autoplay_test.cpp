// Autoplay: the notice, the demonstration of both seats hand after hand, the pause between hands
// and the ways to stop it.

#include "game/autoplay.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "game_test_support.h"
#include "platform/platform.h"
#include "ui/menus.h"

namespace tolva {
namespace {

TEST_F(GameTest, AutoplayCancelledPlaysNothing) {
  startGame(1);
  chooseMenuItem(OptionsMenu, AutoplayItem);
  std::array<int, 4> notice{};
  act([&] {
    const Window& top = *topWindow();
    notice = {top.x1, top.y1, top.x2, top.y2};
    screen.move(310, 201).press().release();  // CANCEL
  });
  ASSERT_TRUE(runProgram().scriptEnded);

  EXPECT_EQ(notice, (std::array<int, 4>{90, 80, 400, 240}));
  const GameState& state = currentGame();
  EXPECT_EQ(state.drawPile.length(), 88);
  EXPECT_EQ(state.userSeat.hand.length(), 7);
  EXPECT_EQ(state.computerSeat.hand.length(), 6);
  EXPECT_EQ(topWindow(), tableWindows().user.cardWindow[7]);
  EXPECT_TRUE(pointer().pointerVisible);
}

// With the sound off only the pause's ticks sound: 20 of them, 150 ms apart, 3 seconds in all.
// The demonstration presses the first sheet's OK itself, and the key stops it on the second.
TEST_F(GameTest, AutoplayPlaysHandAfterHandTickingThroughThePausesUntilAKeyStopsIt) {
  startGame(7);
  chooseMenuItem(OptionsMenu, SoundItem);
  act([this] { screen.clearTones(); });  // the deal's shuffle
  autoplayHands(2);
  ASSERT_TRUE(runProgram().scriptEnded);

  EXPECT_TRUE(scoreSheetShown());
  EXPECT_FALSE(KeyPressed());
  EXPECT_TRUE(pointer().pointerVisible);
  const std::vector<Tone> tones = screen.tones();
  ASSERT_GE(tones.size(), static_cast<std::size_t>(PauseTicks));
  for (std::size_t i = 0; i < tones.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "tone " << i);
    EXPECT_EQ(tones[i].hertz, PauseTickHz);
    EXPECT_EQ(tones[i].lengthMs, static_cast<std::uint64_t>(PauseTickMs));
    if (i > 0 && i < static_cast<std::size_t>(PauseTicks)) {
      EXPECT_EQ(tones[i].startMs - tones[i - 1].startMs,
                static_cast<std::uint64_t>(PauseTickSpacingMs));
    }
  }
}

// Every poll of the pause holds the next tick's due time as its wake-up time, so that in a real
// window no quiet poll sleeps past a tick and the ticks come on time, each on its own; between
// turns no poll sleeps at all.
TEST_F(GameTest, EveryPollOfThePauseBetweenHandsWakesByTheNextTick) {
  startGame(7);
  chooseMenuItem(OptionsMenu, SoundItem);
  act([this] { screen.clearTones(); });  // the deal's shuffle
  struct Poll {
    std::uint64_t at;
    std::optional<std::uint64_t> wakeUp;
  };
  std::vector<Poll> polls;
  int sheets = 0;
  bool wasShown = false;
  autoplayUntil([&] {
    polls.push_back({elapsedMilliseconds(), wakeUpTime()});
    const bool shown = scoreSheetShown();
    sheets += shown && !wasShown ? 1 : 0;
    wasShown = shown;
    return sheets == 2;
  });
  ASSERT_TRUE(runProgram().scriptEnded);

  const std::vector<Tone> ticks = screen.tones();
  ASSERT_GE(ticks.size(), static_cast<std::size_t>(PauseTicks));
  const std::uint64_t pauseStart = ticks[0].startMs - (PauseTickSpacingMs - PauseTickMs);
  const std::uint64_t lastTick = ticks[PauseTicks - 1].startMs;
  std::size_t next = 0;
  int checked = 0;
  for (const Poll& poll : polls) {
    if (poll.at <= pauseStart || poll.at > lastTick) {
      continue;
    }
    while (ticks[next].startMs < poll.at) {
      ++next;
    }
    EXPECT_EQ(poll.wakeUp, ticks[next].startMs) << "the poll at " << poll.at << " ms";
    ++checked;
  }
  EXPECT_GT(checked, PauseTicks);
  EXPECT_EQ(wakeUpTime(), std::nullopt);

  // Before the pause, between turns, the demonstration goes straight on: its polls' wake-up time
  // has come, so none of them sleeps.
  int betweenTurns = 0;
  for (const Poll& poll : polls) {
    if (poll.at < pauseStart && poll.wakeUp) {
      EXPECT_LE(*poll.wakeUp, poll.at);
      ++betweenTurns;
    }
  }
  EXPECT_GT(betweenTurns, 10);
}

// The first game is over after one hand; the demonstration's OK on its sheet starts a new one.
TEST_F(GameTest, AutoplayStartsTheNextGameFromTheFinalScoreSheet) {
  startGame(7);
  act([] {
    currentGame().userSeat.total = 4950;
    currentGame().computerSeat.total = 4950;
  });
  struct Sheet {
    bool gameOver;
    int userTotal;
    int computerTotal;
  };
  std::vector<Sheet> sheets;
  bool wasShown = false;
  autoplayUntil([&] {
    const bool shown = scoreSheetShown();
    if (shown && !wasShown) {
      const GameState& state = currentGame();
      sheets.push_back({isGameOver(state), state.userSeat.total, state.computerSeat.total});
    }
    wasShown = shown;
    return sheets.size() == 2;
  });
  ASSERT_TRUE(runProgram().scriptEnded);

  ASSERT_EQ(sheets.size(), 2U);
  EXPECT_TRUE(sheets[0].gameOver);
  EXPECT_GE(sheets[0].userTotal, 4950);
  EXPECT_GE(sheets[0].computerTotal, 4950);
  EXPECT_LT(sheets[1].userTotal, 4950);
  EXPECT_LT(sheets[1].computerTotal, 4950);
}

// A button held in the middle of a hand stops the demonstration after the exchange; the hand goes
// on with the human's turn, and the held button does not press the reverse button it rests on.
TEST_F(GameTest, AButtonHeldBetweenTurnsStopsAutoplayForTheHumansTurn) {
  startGame(7);
  chooseMenuItem(OptionsMenu, SoundItem);
  autoplayUntil([] { return currentGame().drawPile.length() <= 80; },
                {.holdButton = true, .x = 50, .y = 215, .holdMs = 5000});
  ASSERT_TRUE(runProgram().scriptEnded);

  const GameState& state = currentGame();
  EXPECT_LE(state.drawPile.length(), 80);
  EXPECT_FALSE(scoreSheetShown());
  EXPECT_FALSE(state.rolesReversed);
  EXPECT_TRUE(state.userSeat.humanControlled);
  EXPECT_EQ(state.userSeat.hand.length(), 7);
  EXPECT_EQ(state.computerSeat.hand.length(), 6);
  EXPECT_NE(tableWindows().user.cardWindow[1]->areas, nullptr);
  EXPECT_TRUE(pointer().pointerVisible);
}

}  // namespace
}  // namespace tolva

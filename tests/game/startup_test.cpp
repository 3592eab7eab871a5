// The program from its start to the first deal: menus, title box, and the keypad alone.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/game_menus.h"
#include "game_test_support.h"
#include "ui/menus.h"

namespace tolva {
namespace {

// A checked item's text begins with the check mark character; the item must exist, since the
// result of findMenuItem is dereferenced.
bool checked(int menu, int item) {
  return findMenuItem(menu, item)->text.front() == CheckMarkCharacter;
}

TEST_F(GameTest, StartsWithTheTitleBoxAndTheGameItemsDisabled) {
  // With no scripted actions, the program is run only until it stands at its first screen.
  ASSERT_TRUE(runProgram().scriptEnded);

  // The base window is the menu bar across the full width, 0 to 639, with nothing below it.
  Window& bar = baseWindow();
  EXPECT_EQ(bar.below, nullptr);
  EXPECT_EQ(bar.x1, 0);
  EXPECT_EQ(bar.x2, 639);
  // The title box lies directly above the bar, at 100,60 to 440,210.
  const Window& title = *topWindow();
  EXPECT_EQ(title.below.get(), &bar);
  EXPECT_EQ(title.x1, 100);
  EXPECT_EQ(title.y1, 60);
  EXPECT_EQ(title.x2, 440);
  EXPECT_EQ(title.y2, 210);

  struct ItemState {
    int menu, item;
    bool enabled, checked;
  };
  // Every item that needs a dealt game starts disabled; only items 3.5 and 3.6 start checked.
  const std::vector<ItemState> items = {
      {1, 1, false, false}, {1, 3, true, false},  {2, 1, false, false}, {2, 2, false, false},
      {2, 4, true, false},  {2, 6, true, false},  {3, 1, false, false}, {3, 2, false, false},
      {3, 3, false, false}, {3, 5, true, true},   {3, 6, true, true},   {4, 1, false, false},
      {1, 2, false, false}, {2, 3, false, false}, {3, 4, false, false},
  };
  for (const auto& expected : items) {
    SCOPED_TRACE(testing::Message() << "item " << expected.menu << "." << expected.item);
    EXPECT_EQ(findMenuItem(expected.menu, expected.item)->enabled, expected.enabled);
    EXPECT_EQ(checked(expected.menu, expected.item), expected.checked);
  }
  EXPECT_EQ(findMenuItem(2, 4)->text, "Enter PCUSER Player Name");
  EXPECT_FALSE(currentGame().tableDealt);
  // The soft pointer is drawn from the start, even before any game.
  EXPECT_TRUE(pointer().softPointerAlways);
}

// Choosing each option once before any game turns it off and removes its check mark.
TEST_F(GameTest, SwitchesSoundAndPopOutBeforeTheFirstGame) {
  chooseMenuItem(OptionsMenu, SoundItem);
  chooseMenuItem(OptionsMenu, PopOutItem);
  ASSERT_TRUE(runProgram().scriptEnded);
  EXPECT_FALSE(currentGame().soundOn);
  EXPECT_FALSE(currentGame().popOutOn);
  EXPECT_FALSE(checked(OptionsMenu, SoundItem));
  EXPECT_FALSE(checked(OptionsMenu, PopOutItem));
}

TEST_F(GameTest, TheKeypadAloneStartsTheGame) {
  screen.setMousePresent(false);
  // From (320, 175): six steps of 12 pixels right and two of 8 down reach the OK button.
  act([this] {
    // Each press and release moves the pointer one step: 320 + 6 × 12 = 392 and 175 + 2 × 8 = 191,
    // on the OK button, where Home acts as the click.
    for (int i = 0; i < 6; ++i) {
      screen.keypadPress(KeypadRight).keypadRelease(KeypadRight);
    }
    for (int i = 0; i < 2; ++i) {
      screen.keypadPress(KeypadDown).keypadRelease(KeypadDown);
    }
    screen.keypadPress(KeypadHome).keypadRelease(KeypadHome);
  });
  // The mouse is absent twice over: the platform reports none and the program is told "/nomouse".
  ASSERT_TRUE(runProgram({"/nomouse"}).scriptEnded);
  EXPECT_FALSE(pointer().mousePresent);
  EXPECT_TRUE(currentGame().tableDealt);
  EXPECT_EQ(currentGame().userSeat.hand.length(), 7);
}

TEST_F(GameTest, TheInfoItemShowsTheTitleBoxUntilItsOkIsClicked) {
  startGame(1);
  // At this point the game is dealt, and the title box opens at 160,120 to 500,270 rather than
  // where it stood at startup.
  chooseMenuItem(InfoMenu, 1);
  std::array<int, 4> shown{};
  Window* topBefore = nullptr;
  act([&] {
    const Window& box = *topWindow();
    shown = {box.x1, box.y1, box.x2, box.y2};
    topBefore = box.below.get();
    // 457,249 lies on the reopened box's OK button.
    screen.move(457, 249).press().release();
  });
  ASSERT_TRUE(runProgram().scriptEnded);
  EXPECT_EQ(shown, (std::array<int, 4>{160, 120, 500, 270}));
  // Once the OK is clicked the box is gone and the window that was below it is on top again.
  EXPECT_EQ(topWindow(), topBefore);
  // The user's hand is untouched by showing and closing the box.
  EXPECT_EQ(currentGame().userSeat.hand.length(), 7);
}

// Every card of the deal: both hands, then the draw pile, in order.
std::vector<CardCode> dealOf(const GameState& state) {
  std::vector<CardCode> cards;
  for (const CardString* cardString :
       {&state.userSeat.hand, &state.computerSeat.hand, &state.drawPile}) {
    for (int k = 1; k <= cardString->length(); ++k) {
      cards.push_back((*cardString)[k]);
    }
  }
  return cards;
}

// A reference deal made outside the program with the same seed and the classic player, to compare
// with what the program dealt.
std::vector<CardCode> dealOfSeed(std::uint32_t seed) {
  GameState trial;
  trial.randomSeed = seed;
  trial.chooseCard = chooseCard;
  startNewGame(trial);
  return dealOf(trial);
}

class SeedOptionTest : public GameTest, public ::testing::WithParamInterface<std::uint32_t> {};

// "--seed N" starts the random generator at N: the first deal is the one N always deals, and
// another seed deals another.
TEST_P(SeedOptionTest, DealsTheSameCardsForTheSameSeed) {
  const std::uint32_t seed = GetParam();
  // 395,189 is on the title box's OK button, which starts the game.
  act([this] { screen.move(395, 189).press().release(); });
  ASSERT_TRUE(runProgram({"--seed", std::to_string(seed)}).scriptEnded);
  ASSERT_TRUE(currentGame().tableDealt);
  const std::vector<CardCode> dealt = dealOf(currentGame());
  EXPECT_EQ(dealt, dealOfSeed(seed));
  // seed + 1 is computed in std::uint32_t, so for 2147483647 it is 2147483648, still a valid and
  // different seed.
  EXPECT_NE(dealt, dealOfSeed(seed + 1));
}

// The seeds cover zero, an ordinary value and 2147483647, the largest value of a 32-bit signed
// int.
INSTANTIATE_TEST_SUITE_P(Seeds, SeedOptionTest, testing::Values(0U, 1989U, 2147483647U),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

TEST_F(GameTest, ABadSeedIsAUsageErrorWithStatusTwo) {
  // A word, a negative number, a number too large, a number with trailing letters, and the option
  // with no value at all.
  const std::vector<std::vector<std::string>> badSeeds = {
      {"--seed", "x"}, {"--seed", "-1"}, {"--seed", "99999999999"}, {"--seed", "12abc"}, {"--seed"},
  };
  for (const std::vector<std::string>& arguments : badSeeds) {
    SCOPED_TRACE(arguments.back());
    // Reset before each run, so a run that never sets the status leaves -1 and fails the check.
    exitStatus = -1;
    testing::internal::CaptureStderr();
    runProgram(arguments);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(exitStatus, 2);
    const std::string firstLine = errors.substr(0, errors.find('\n'));
    // rfind from position 0 is a test that the line starts with "tolva: ".
    EXPECT_EQ(firstLine.rfind("tolva: ", 0), 0U) << firstLine;
    EXPECT_NE(firstLine.find("--seed"), std::string::npos) << firstLine;
    EXPECT_NE(errors.find("usage:"), std::string::npos);
  }
}

}  // namespace
}  // namespace tolva

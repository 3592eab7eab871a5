// The screens a player meets beyond the table, each as seed 7 deals the first hand, compared with
// the golden PNGs under tests/golden/screens (see golden_screen.h): each menu open, each dialog,
// the view of the cards remaining, the quit screen and the memory-failure screen. One row a
// screen; `make accept-golden-screens` accepts a changed one.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "game/game_menus.h"
#include "golden_screen.h"
#include "platform/startup.h"

namespace tolva {
namespace {

constexpr std::uint32_t DealSeed = 7;
constexpr int EnterNameItem = 4;
constexpr int QuitItem = 6;
constexpr int InfoItem = 1;
constexpr int CardsRemainingItem = 1;

class GoldenSceneScreen;

// One screen: its golden file's name and the script that brings it up after the deal.
struct Scene {
  const char* name;
  void (*reach)(GoldenSceneScreen&);
};

void PrintTo(const Scene& scene, std::ostream* out) {
  *out << scene.name;
}

class GoldenSceneScreen : public GoldenScreen, public ::testing::WithParamInterface<Scene> {
 public:
  // Rests the pointer on the title of `menu` and keeps the screen with its pull-down open.
  void openMenu(int menu) {
    act([this, menu] {
      int x = 0;
      int y = 0;
      areaCentre(baseWindow(), menu, x, y);
      screen.move(x, y);
    });
    capture();
  }

  // Chooses the item and keeps the screen its handler shows while it waits for input.
  void chooseAndCapture(int menu, int item) {
    chooseMenuItem(menu, item);
    capture();
  }

  // Memory runs out as the table waits: the screen is kept while the failure screen waits for
  // its key, which then ends the program.
  void runOutOfMemory() {
    act([this] {
      screen.onScriptEnd(ScriptEnd::Continue);  // the key ends the program, not the script
      screen.call([this] { captureNow(); });
      screen.after(10).key('\r');  // after the screen has emptied the key buffer
      memoryErrorHandler();
    });
  }
};

TEST_P(GoldenSceneScreen, MatchesItsGoldenScreen) {
  const Scene& scene = GetParam();
  startGame(DealSeed);
  scene.reach(*this);
  ::testing::internal::CaptureStdout();
  const HeadlessRun run = runProgram();
  const std::string printed = ::testing::internal::GetCapturedStdout();
  if (std::string(scene.name) == "memory_screen") {
    EXPECT_EQ(exitStatus, 1);
    EXPECT_EQ(printed, "More Memory Please!!\n");
  } else {
    EXPECT_TRUE(run.scriptEnded);
  }
  expectCaptured(scene.name);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, GoldenSceneScreen,
    ::testing::Values(
        Scene{"menu_info_open", [](GoldenSceneScreen& t) { t.openMenu(InfoMenu); }},
        Scene{"menu_game_open", [](GoldenSceneScreen& t) { t.openMenu(GameMenu); }},
        Scene{"menu_options_open", [](GoldenSceneScreen& t) { t.openMenu(OptionsMenu); }},
        Scene{"menu_strategy_open", [](GoldenSceneScreen& t) { t.openMenu(StrategyMenu); }},
        Scene{"info_box", [](GoldenSceneScreen& t) { t.chooseAndCapture(InfoMenu, InfoItem); }},
        Scene{"name_entry",
              [](GoldenSceneScreen& t) { t.chooseAndCapture(GameMenu, EnterNameItem); }},
        Scene{"autoplay_notice",
              [](GoldenSceneScreen& t) { t.chooseAndCapture(OptionsMenu, AutoplayItem); }},
        Scene{"cards_remaining",
              [](GoldenSceneScreen& t) { t.chooseAndCapture(StrategyMenu, CardsRemainingItem); }},
        Scene{"quit_screen", [](GoldenSceneScreen& t) { t.chooseAndCapture(GameMenu, QuitItem); }},
        Scene{"memory_screen", [](GoldenSceneScreen& t) { t.runOutOfMemory(); }}),
    [](const ::testing::TestParamInfo<Scene>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tolva

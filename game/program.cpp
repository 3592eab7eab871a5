#include "game/program.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "engine/random.h"
#include "game/current_game.h"
#include "game/game_events.h"
#include "game/game_menus.h"
#include "game/game_screens.h"
#include "game/score_sheet.h"
#include "game/table_screen.h"
#include "game/title_box.h"
#include "help/help_layout.h"
#include "opponent/opponent_kind.h"
#include "platform/startup.h"
#include "screen/bitmap_font.h"
#include "screen/box_drawing.h"
#include "screen/drawing.h"
#include "screen/drawing_settings.h"
#include "screen/graphics.h"
#include "screen/picture_catalogue.h"
#include "screen/pointer.h"
#include "screen/text.h"
#include "ui/click_areas.h"
#include "ui/event_loop.h"
#include "ui/menus.h"
#include "ui/window_stack.h"
#include "ui/windows_and_menus.h"

namespace tolva {

namespace {

GameEvents gameEvents(currentGame());

constexpr std::array<CommandOption, 1> GameOptions = {{
    {"opponent", "P", "the computer player: classic (default) or expert"},
}};

// The player named by the last "--opponent P" or "--opponent=P"; classic when none is given.
// Nothing when the name is not a player's.
std::optional<OpponentKind> opponentOnCommandLine(int argc, char** argv) {
  std::string_view name = opponentName(OpponentKind::Classic);
  for (int i = 1; i < argc; ++i) {
    const std::string_view parameter = argv[i];
    if (parameter == "--opponent" && i + 1 < argc) {
      name = argv[++i];
    } else if (parameter.starts_with("--opponent=")) {
      name = parameter.substr(parameter.find('=') + 1);
    }
  }
  return opponentNamed(name);
}

// Windows and menus of an earlier run in the same process (tests run the program many times).
void forgetEarlierRun() {
  resetWindowsAndMenus();
  resetHelpLayout();
  resetDrawingSettings();
}

// Seat names and roles, and the engine's links to the table and the computer player.
void startGameState(OpponentKind opponent) {
  resetGameScreens();
  GameState& state = currentGame();
  state.events = &gameEvents;
  state.chooseCard = chooseCardOf(opponent);
}

// Drawn on page 0 while page 1 is shown, so the desktop appears whole.
void drawDesktopOutOfSight() {
  SetVisualPage(1);
  selectDrawingPage(0);
  drawDesktop();
  SetVisualPage(0);
}

void showMenuBar() {
  selectFont(BlackletterFont);
  drawMenuBar(0, 0, 639);
  addGameMenuTitles();
  setBaseWindow(*topWindow());
}

void showStartTitleBox() {
  Window& box = drawTitleBox(100, 60);
  drawPicture(380, 183, OkButtonPicture, 0);
  addClickArea(box, 280, 123, 315, 135, true, newGameHandler, false);
}

void startTolva(int argc, char** argv, OpponentKind opponent) {
  forgetEarlierRun();
  selectFont(BoldFont);
  startScreenLayer(argc, argv);
  startGameState(opponent);
  pointer().softPointerAlways = true;
  if (const auto seed = randomSeedOption()) {
    currentGame().randomSeed = *seed;
  } else {
    seedRandom(currentGame());
  }
  buildGameMenus();
  drawDesktopOutOfSight();
  showMenuBar();
  showStartTitleBox();
  showPointer();
  setGameMenusEnabled(false);
}

}  // namespace

void registerGameOptions() {
  static bool registered = false;
  if (!registered) {
    registerProgramOptions(GameOptions);
    registered = true;
  }
}

int runTolva(int argc, char** argv) {
  registerGameOptions();
  const std::optional<OpponentKind> opponent = opponentOnCommandLine(argc, argv);
  if (!opponent) {
    const std::string program = argc > 0 ? argv[0] : "tolva";
    std::fprintf(stderr, "%s: --opponent takes classic or expert\n%s", program.c_str(),
                 programUsage(program).c_str());
    return 2;
  }
  try {
    startTolva(argc, argv, *opponent);
    for (;;) {
      eventStep();
    }
  } catch (const ProgramExit& end) {
    return end.status;
  }
}

}  // namespace tolva

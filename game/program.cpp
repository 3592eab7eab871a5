#include "game/program.h"

#include <cstdint>
#include <iostream>
#include <new>
#include <string_view>

#include "engine/random.h"
#include "game/command_options.h"
#include "game/current_game.h"
#include "game/game_events.h"
#include "game/game_menus.h"
#include "game/game_screens.h"
#include "game/saved_game.h"
#include "game/score_sheet.h"
#include "game/simulate.h"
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

// Windows and menus of an earlier run in the same process (tests run the program many times).
void forgetEarlierRun() {
  resetWindowsAndMenus();
  resetHelpLayout();
  resetDrawingSettings();
}

// The computer player "--opponent" names (its row admits only players' names); classic when none
// is given.
OpponentKind opponentOption(const CommandLine& line) {
  const auto name = line.value("opponent");
  return name ? opponentNamed(*name).value_or(OpponentKind::Classic) : OpponentKind::Classic;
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

// Its OK starts the first game, or lays out the saved one.
void showStartTitleBox() {
  Window& box = drawTitleBox(100, 60);
  drawPicture(380, 183, OkButtonPicture, 0);
  addClickArea(box, 280, 123, 315, 135, true,
               savedGameWaiting() ? resumeGameHandler : newGameHandler, false);
}

void startTolva(const CommandLine& line) {
  forgetEarlierRun();
  selectFont(BoldFont);
  startScreenLayer(line);
  startGameState(opponentOption(line));
  openSavedGames(!line.has("no-save"), opponentOption(line));
  pointer().softPointerAlways = true;
  if (line.has("seed")) {
    currentGame().randomSeed = static_cast<std::uint32_t>(line.number("seed", 0));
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

int runTolva(const CommandLine& line) {
  try {
    startTolva(line);
    for (;;) {
      eventStep();
      keepGame();
    }
  } catch (const ProgramExit& end) {
    return end.status;
  } catch (const std::bad_alloc&) {
    return endAfterMemoryFailure();
  }
}

int runTolva(int argc, char** argv, std::string_view version) {
  holdStandardDescriptors();
  try {
    const auto read = readCommandLine(argc, argv, std::cout, std::cerr);
    if (const int* status = std::get_if<int>(&read)) {
      return *status;
    }
    const auto& line = std::get<CommandLine>(read);
    if (line.has("version")) {
      std::cout << "tolva " << version << '\n';
      return statusAfterWriting(std::cout, std::cerr, "the version");
    }
    if (line.mode() == OptionMode::Simulate) {
      return runSimulation(line, std::cout, std::cerr);
    }
    return runTolva(line);
  } catch (const std::bad_alloc&) {
    return endAfterMemoryFailure();
  }
}

}  // namespace tolva

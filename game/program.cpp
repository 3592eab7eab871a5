#include "game/program.h"

#include "engine/random.h"
#include "game/current_game.h"
#include "game/game_events.h"
#include "game/game_menus.h"
#include "game/game_screens.h"
#include "game/score_sheet.h"
#include "game/table_screen.h"
#include "game/title_box.h"
#include "help/help_layout.h"
#include "opponent/choose_card.h"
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

// Seat names and roles, and the engine's links to the table and the computer player.
void startGameState() {
  resetGameScreens();
  GameState& state = currentGame();
  state.events = &gameEvents;
  state.chooseCard = chooseCard;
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

void startTolva(int argc, char** argv) {
  forgetEarlierRun();
  selectFont(BoldFont);
  startScreenLayer(argc, argv);
  startGameState();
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

int runTolva(int argc, char** argv) {
  try {
    startTolva(argc, argv);
    for (;;) {
      eventStep();
    }
  } catch (const ProgramExit& end) {
    return end.status;
  }
}

}  // namespace tolva

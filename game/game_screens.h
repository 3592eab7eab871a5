#pragma once
// What the game screens work on between clicks: the one game of a run, the table's windows, the
// menu bar they are laid out under, and the keeping of the game between runs. Click handlers are
// plain functions, so this state lives here; resetGameScreens puts it back as the program starts.

#include "engine/state.h"
#include "game/saved_game.h"
#include "game/table_screen.h"

namespace tolva {

struct GameScreens {
  GameState theGame;
  TableWindows table;
  // The menu bar window: every layout closes the windows above it.
  Window* base = nullptr;
  GameSaving saving;
};

GameScreens& gameScreens();
void resetGameScreens();

}  // namespace tolva

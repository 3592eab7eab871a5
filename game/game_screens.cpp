/*
 * A function-local static holds the state; reset assigns a fresh default.
 */
#include "game/game_screens.h"

namespace tolva {

GameScreens& gameScreens() {
  static GameScreens screens;
  return screens;
}

void resetGameScreens() {
  gameScreens() = GameScreens{};
}

}  // namespace tolva

/*
 * Reaches the run's one game through gameScreens, and maps the human and computer roles onto seats
 * by rolesReversed.
 */
#include "game/current_game.h"

#include "game/game_screens.h"

namespace tolva {

GameState& currentGame() {
  return gameScreens().theGame;
}

PlayerState& humanSeat(GameState& state) {
  return state.rolesReversed ? state.computerSeat : state.userSeat;
}

PlayerState& computerControlledSeat(GameState& state) {
  return state.rolesReversed ? state.userSeat : state.computerSeat;
}

}  // namespace tolva

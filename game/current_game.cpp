#include "game/current_game.h"

namespace tolva {

namespace {

GameState theGame;

}  // namespace

GameState& currentGame() {
  return theGame;
}

void resetCurrentGame() {
  theGame = GameState();
}

PlayerState& humanSeat(GameState& state) {
  return state.rolesReversed ? state.computerSeat : state.userSeat;
}

PlayerState& computerControlledSeat(GameState& state) {
  return state.rolesReversed ? state.userSeat : state.computerSeat;
}

}  // namespace tolva

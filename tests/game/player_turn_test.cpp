// The human's play and the computer's reply as the engine sees them, without a screen.

#include "game/player_turn.h"

#include <gtest/gtest.h>

#include "engine/state.h"
#include "engine/turn.h"
#include "opponent/choose_card.h"

namespace tolva {
namespace {

// Once the draw pile is gone: the human plays the last card, a safety, and so keeps the turn
// with an empty hand.
GameState lastCardIsASafety() {
  GameState state;
  state.chooseCard = chooseCard;
  state.userSeat.hand = {CardCode::ExtraTank};
  state.userSeat.battlePile = {CardCode::Roll};
  state.computerSeat.hand = {CardCode::Km25, CardCode::Km50, CardCode::Stop};
  state.computerSeat.battlePile = {CardCode::Roll};
  return state;
}

TEST(PlayHumanCard, AnEmptyHandPassesAndTheComputerPlaysOn) {
  GameState state = lastCardIsASafety();
  const PlayResult result = playHumanCard(state, false, 1);

  EXPECT_TRUE(state.userSeat.hand.empty());
  EXPECT_TRUE(state.userSeat.stuck);
  // The computer kept playing while the human passed, until its own hand ran out too.
  EXPECT_TRUE(state.computerSeat.hand.empty());
  EXPECT_EQ(result, PlayResult::Blocked);
}

TEST(PlayHumanCard, AnEmptyHandPassesOnlyWhileTheHandLasts) {
  GameState state = lastCardIsASafety();
  state.computerSeat.mileage = 650;
  state.computerSeat.distancePile = {CardCode::Km200, CardCode::Km200, CardCode::Km200,
                                     CardCode::Km50};
  state.computerSeat.hand = {CardCode::Km50, CardCode::Stop};
  const PlayResult result = playHumanCard(state, false, 1);

  EXPECT_EQ(result, PlayResult::TripCompleted);
  EXPECT_EQ(state.computerSeat.mileage, 700);
  EXPECT_EQ(state.computerSeat.hand.length(), 1);
}

}  // namespace
}  // namespace tolva

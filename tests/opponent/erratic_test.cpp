// The erratic player: a legal move always, the classic rules' move most of the time, the same
// move for the same position, and its own choices read nothing of the game's random state.

#include "opponent/erratic.h"

#include <gtest/gtest.h>

#include "engine/rules.h"
#include "engine/turn.h"
#include "opponent/choose_card.h"

namespace tolva {
namespace {

TEST(Erratic, PlaysLegallyMostlyAsTheClassicRulesAndAlwaysAlike) {
  GameState state;
  state.randomSeed = 31;
  state.chooseCard = erraticChooseCard;
  int decisions = 0;
  int departures = 0;
  for (int hand = 0; hand < 20; ++hand) {
    dealHand(state);
    PlayerState* mover = &state.userSeat;
    PlayerState* waiting = &state.computerSeat;
    PlayResult result = PlayResult::Continue;
    while (!endsHand(result)) {
      if (mover->hand.empty()) {
        result = passTurn(state, *mover, *waiting);
      } else {
        const std::uint32_t seed = state.randomSeed;
        const CardChoice choice = erraticChooseCard(state, *mover, *waiting);
        ASSERT_EQ(erraticChooseCard(state, *mover, *waiting), choice);
        ASSERT_EQ(state.randomSeed, seed);
        ASSERT_TRUE(choice.discard || canPlayCard(choice.position, *mover, *waiting));
        departures += choice == chooseCard(state, *mover, *waiting) ? 0 : 1;
        ++decisions;
        result = completePlay(state, choice.discard, choice.position, *mover, *waiting);
        if (result == PlayResult::ExtraTurn) {
          continue;
        }
      }
      std::swap(mover, waiting);
    }
  }
  // One move in five is drawn at random, and a random move is now and then the classic one.
  EXPECT_GT(departures, decisions / 10);
  EXPECT_LT(departures, decisions / 5);
}

}  // namespace
}  // namespace tolva

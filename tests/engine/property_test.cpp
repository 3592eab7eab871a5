// The engine under random legal play: cards conserved, counts never negative, every hand and
// every game ends. (tests/opponent/ runs the same checks with the computer opponent on both seats.)

#include <gtest/gtest.h>

#include "conservation_checker.h"
#include "engine/random.h"
#include "engine/rules.h"
#include "engine/scoring.h"
#include "engine/turn.h"

namespace tolva {
namespace {

std::uint32_t chooserSeed = 1;

// Plays a random playable card half of the time, else discards a random card.
CardChoice randomLegalChoice(const GameState&, PlayerState& me, const PlayerState& opponent) {
  int n = me.hand.length();
  std::array<int, 8> positions{};
  int count = 0;
  for (int p = 1; p <= n; ++p) {
    if (canPlayCard(p, me, opponent)) {
      positions[count++] = p;
    }
  }
  if (count > 0 && randomBelow(chooserSeed, 4) != 0) {
    return {static_cast<std::uint16_t>(
                positions[randomBelow(chooserSeed, static_cast<std::uint16_t>(count))]),
            false};
  }
  return {static_cast<std::uint16_t>(randomBelow(chooserSeed, static_cast<std::uint16_t>(n)) + 1),
          true};
}

TEST(EngineProperty, RandomLegalPlayConservesCardsAndEnds) {
  GameState state;
  testing::ConservationChecker checker(state);
  state.events = &checker;
  state.chooseCard = randomLegalChoice;
  state.randomSeed = 20261212;
  long long hands = 0;
  for (int game = 0; game < 300 && !checker.failed; ++game) {
    startNewGame(state);
    int handsThisGame = 0;
    while (!checker.failed) {
      PlayerState* mover = &state.userSeat;
      PlayerState* other = &state.computerSeat;
      int turns = 0;
      PlayResult r;
      while (!endsHand(r = computerTurn(state, *mover, *other))) {
        std::swap(mover, other);
        ASSERT_LT(++turns, 400) << "a hand does not end";
      }
      ++hands;
      scoreHand(state.userSeat, state.computerSeat);
      scoreHand(state.computerSeat, state.userSeat);
      if (isGameOver(state)) {
        break;
      }
      ASSERT_LT(++handsThisGame, 300) << "a game does not end";
      dealHand(state);
    }
    const PlayerState& won = winner(state) == SeatId::User ? state.userSeat : state.computerSeat;
    EXPECT_GE(won.total, 5000);
  }
  EXPECT_GT(checker.checks, hands * 20);
  EXPECT_GT(checker.passes, 0);  // random play reaches the empty-hand pass
  EXPECT_GT(checker.coupFourres, 0);
  RecordProperty("hands", std::to_string(hands));
}

}  // namespace
}  // namespace tolva

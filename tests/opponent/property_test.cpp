// The computer opponent on both seats over a few thousand seeded games: every choice names a card
// of the hand and a legal play, leaves the card table and the opponent alone; cards are conserved,
// unseen counts never go below 0, every hand and every game ends, and the winner has 5000 or more.

#include <gtest/gtest.h>

#include "../engine/conservation_checker.h"
#include "engine/rules.h"
#include "engine/scoring.h"
#include "engine/turn.h"
#include "opponent/choose_card.h"

namespace tolva {
namespace {

bool choiceFailed = false;

CardChoice checkedChoice(const GameState& state, PlayerState& me, const PlayerState& opponent) {
  CardTable before = state.cardTable;
  PlayerState meBefore = me;
  CardChoice choice = chooseCard(state, me, opponent);
  bool ok = choice.position >= 1 && choice.position <= me.hand.length() &&
            (choice.discard || canPlayCard(choice.position, me, opponent));
  for (int c = 0; c < cardCodeCount; ++c) {
    ok = ok && state.cardTable[c].unseenCount == before[c].unseenCount;
  }
  ok = ok && me.hand == meBefore.hand && me.battlePile == meBefore.battlePile &&
       me.mileage == meBefore.mileage && me.stuck == meBefore.stuck;
  if (!ok && !choiceFailed) {
    ADD_FAILURE() << "bad choice: position " << choice.position << " discard " << choice.discard;
  }
  choiceFailed = choiceFailed || !ok;
  return choice;
}

TEST(OpponentProperty, ComputerAgainstComputer) {
#if defined(__SANITIZE_ADDRESS__)
  constexpr int games = 1000;  // the same checks, fewer games, under the sanitizers
#else
  constexpr int games = 3000;
#endif
  GameState state;
  testing::ConservationChecker checker(state);
  state.events = &checker;
  state.chooseCard = checkedChoice;
  state.randomSeed = 1;
  long long hands = 0, blocked = 0;
  for (int game = 0; game < games && !checker.failed && !choiceFailed; ++game) {
    startNewGame(state);
    for (int handsThisGame = 1;; ++handsThisGame) {
      PlayerState* mover = &state.userSeat;
      PlayerState* other = &state.computerSeat;
      PlayResult r;
      int turns = 0;
      while (!endsHand(r = computerTurn(state, *mover, *other))) {
        std::swap(mover, other);
        ASSERT_LT(++turns, 300) << "a hand does not end (game " << game << ")";
      }
      ++hands;
      blocked += r == PlayResult::Blocked ? 1 : 0;
      if (r == PlayResult::TripCompleted) {
        ASSERT_TRUE(state.userSeat.mileage == 700 || state.computerSeat.mileage == 700);
      }
      scoreHand(state.userSeat, state.computerSeat);
      scoreHand(state.computerSeat, state.userSeat);
      if (isGameOver(state)) {
        break;
      }
      ASSERT_LT(handsThisGame, 100) << "a game does not end (game " << game << ")";
      dealHand(state);
    }
    const PlayerState& won = winner(state) == SeatId::User ? state.userSeat : state.computerSeat;
    ASSERT_GE(won.total, 5000);
    ASSERT_GE(won.total,
              (winner(state) == SeatId::User ? state.computerSeat : state.userSeat).total);
  }
  EXPECT_FALSE(checker.failed);
  EXPECT_FALSE(choiceFailed);
  EXPECT_GT(checker.checks, hands * 50);
  EXPECT_GT(blocked, 0);
  EXPECT_GT(checker.coupFourres, 0);
  RecordProperty("hands", std::to_string(hands));
}

}  // namespace
}  // namespace tolva

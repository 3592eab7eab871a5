// Reading the other hand from its moves: with the hand the other seat really holds, a classic
// player's every move is one the classic rules make; other dealings are often less likely; a hand
// whose moves were not recorded is read as it stands.

#include "opponent/expert_inference.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/turn.h"
#include "opponent/choose_card.h"

namespace tolva {
namespace {

SeatId other(SeatId seat) {
  return seat == SeatId::User ? SeatId::Computer : SeatId::User;
}

struct Decision {
  GameState state;
  SeatId seat;
};

// Every decision of a few classic-against-classic hands.
std::vector<Decision> classicDecisions(std::uint32_t seed, int hands) {
  static std::vector<Decision>* sink = nullptr;
  std::vector<Decision> decisions;
  sink = &decisions;
  GameState state;
  state.randomSeed = seed;
  state.chooseCard = [](const GameState& s, PlayerState& me, const PlayerState& opponent) {
    sink->push_back({s, s.idOf(me)});
    return chooseCard(s, me, opponent);
  };
  for (int hand = 0; hand < hands; ++hand) {
    dealHand(state);
    PlayerState* mover = &state.userSeat;
    PlayerState* waiting = &state.computerSeat;
    while (!endsHand(computerTurn(state, *mover, *waiting))) {
      std::swap(mover, waiting);
    }
  }
  return decisions;
}

// The world the seat cannot see, as it really is.
GameState trueWorld(const SeatKnowledge& knowledge, const GameState& state) {
  GameState world = knowledge.table;
  world.seat(other(knowledge.me)).hand = state.seat(other(knowledge.me)).hand;
  world.drawPile = state.drawPile;
  return world;
}

TEST(ExpertInference, TheTrueHandOfAClassicPlayerMakesNoMoveUnlikeIt) {
  const std::vector<Decision> decisions = classicDecisions(8, 6);
  int unlikeInOtherDealings = 0;
  SampleRandom random(3);
  for (std::size_t i = 0; i < decisions.size(); ++i) {
    const Decision& d = decisions[i];
    const SeatKnowledge knowledge =
        seatKnowledge(d.state, d.state.seat(d.seat), d.state.seat(other(d.seat)));
    ASSERT_TRUE(movesLeadToTables(knowledge)) << "decision " << i;
    ASSERT_EQ(movesUnlikeClassic(knowledge, trueWorld(knowledge, d.state), 99), 0)
        << "decision " << i;
    GameState dealt = knowledge.table;
    dealHiddenCards(knowledge, dealt, random);
    unlikeInOtherDealings += movesUnlikeClassic(knowledge, dealt, 1);
  }
  EXPECT_GT(unlikeInOtherDealings, static_cast<int>(decisions.size()) / 4);
}

TEST(ExpertInference, AHandWithoutItsMovesIsReadAsItStands) {
  std::vector<Decision> decisions = classicDecisions(9, 1);
  Decision& d = decisions[decisions.size() / 2];
  ASSERT_TRUE(
      movesLeadToTables(seatKnowledge(d.state, d.state.seat(d.seat), d.state.seat(other(d.seat)))));
  d.state.handMoves.clear();
  EXPECT_FALSE(
      movesLeadToTables(seatKnowledge(d.state, d.state.seat(d.seat), d.state.seat(other(d.seat)))));
}

}  // namespace
}  // namespace tolva

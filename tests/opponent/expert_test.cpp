// The Expert: every choice it makes is a move of its hand that the rules allow, it changes
// nothing, it gives the same answer for the same position, and it cannot tell apart two positions
// that differ only in how the cards it cannot see lie.

#include "opponent/expert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/rules.h"
#include "engine/scoring.h"
#include "engine/turn.h"
#include "opponent/choose_card.h"

namespace tolva {
namespace {

// A decision of a seat, as the engine asked for it.
struct Decision {
  GameState state;
  SeatId seat;
};

std::vector<Decision> recorded;
constexpr ExpertSettings quickSearch{
    .screenWorlds = 2, .judgeBatchWorlds = 2, .judgeBatches = 2, .margin = -1};

CardChoice recordingExpert(const GameState& state, PlayerState& me, const PlayerState& opponent) {
  recorded.push_back({state, state.idOf(me)});
  return expertChoice(state, me, opponent, quickSearch);
}

// Plays `games` whole games with a quick Expert on both seats, keeping every decision.
std::vector<Decision> expertGames(int games, std::uint32_t seed) {
  recorded.clear();
  GameState state;
  state.chooseCard = recordingExpert;
  state.randomSeed = seed;
  for (int game = 0; game < games; ++game) {
    startNewGame(state);
    while (true) {
      PlayerState* mover = &state.userSeat;
      PlayerState* other = &state.computerSeat;
      while (!endsHand(computerTurn(state, *mover, *other))) {
        std::swap(mover, other);
      }
      scoreHand(state.userSeat, state.computerSeat);
      scoreHand(state.computerSeat, state.userSeat);
      if (isGameOver(state)) {
        break;
      }
      dealHand(state);
    }
  }
  return std::move(recorded);
}

SeatId other(SeatId seat) {
  return seat == SeatId::User ? SeatId::Computer : SeatId::User;
}

CardChoice choose(const Decision& d, const ExpertSettings& settings = {}) {
  GameState state = d.state;
  return expertChoice(state, state.seat(d.seat), state.seat(other(d.seat)), settings);
}

TEST(Expert, EveryChoiceIsAMoveTheRulesAllowAndChangesNothing) {
#if defined(__SANITIZE_ADDRESS__)
  constexpr int games = 4;
#else
  constexpr int games = 12;
#endif
  const std::vector<Decision> decisions = expertGames(games, 5);
  // A whole game holds a few hundred decisions; fewer means the games were cut short.
  ASSERT_GT(decisions.size(), static_cast<std::size_t>(games) * 150);
  for (const Decision& d : decisions) {
    GameState state = d.state;
    PlayerState& me = state.seat(d.seat);
    const PlayerState& opponent = state.seat(other(d.seat));
    const CardChoice choice = expertChoice(state, me, opponent, quickSearch);
    ASSERT_GE(choice.position, 1);
    ASSERT_LE(choice.position, me.hand.length());
    ASSERT_TRUE(choice.discard || canPlayCard(choice.position, me, opponent));
    ASSERT_FALSE(choice.discard && isSafety(me.hand[choice.position]));
    ASSERT_EQ(state.drawPile, d.state.drawPile);
    ASSERT_EQ(opponent.hand, d.state.seat(other(d.seat)).hand);
    ASSERT_EQ(state.randomSeed, d.state.randomSeed);
    for (int c = 0; c < cardCodeCount; ++c) {
      ASSERT_EQ(state.cardTable[c].unseenCount, d.state.cardTable[c].unseenCount);
    }
  }
}

// The other hand and the draw pile dealt afresh from their own cards, each keeping its length.
void reshuffleHidden(GameState& state, SeatId seat, std::mt19937& random) {
  PlayerState& opponent = state.seat(other(seat));
  std::vector<CardCode> hidden(opponent.hand.begin(), opponent.hand.end());
  hidden.insert(hidden.end(), state.drawPile.begin(), state.drawPile.end());
  std::shuffle(hidden.begin(), hidden.end(), random);
  const int handLength = opponent.hand.length();
  opponent.hand.clear();
  state.drawPile.clear();
  for (std::size_t i = 0; i < hidden.size(); ++i) {
    (static_cast<int>(i) < handLength ? opponent.hand : state.drawPile).append(hidden[i]);
  }
  opponent.playableCards.clear();
  state.randomSeed = static_cast<std::uint32_t>(random());
}

TEST(Expert, DecidesAlikeWhereverTheUnseenCardsLieAndAlwaysAlike) {
  const std::vector<Decision> decisions = expertGames(1, 77);
  std::mt19937 random(2024);
  int searched = 0;
  int differentWorlds = 0;
  for (std::size_t i = 0; i < decisions.size(); i += 3) {
    const Decision& d = decisions[i];
    const CardChoice first = choose(d);
    ASSERT_EQ(choose(d), first) << "decision " << i;
    Decision shuffled = d;
    reshuffleHidden(shuffled.state, d.seat, random);
    differentWorlds += shuffled.state.drawPile == d.state.drawPile ? 0 : 1;
    ASSERT_EQ(choose(shuffled), first) << "decision " << i;
    ++searched;
  }
  EXPECT_GT(searched, 30);
  EXPECT_GT(differentWorlds, searched / 2);
}

TEST(Expert, CandidatesAreEachCardOnceWithoutSafetyDiscards) {
  GameState state;
  PlayerState& me = state.computerSeat;
  me.battlePile = {CardCode::Roll};
  state.userSeat.battlePile = {CardCode::Roll};
  me.hand = {CardCode::Km100, CardCode::Km100, CardCode::Stop, CardCode::ExtraTank,
             CardCode::Gasoline};
  const std::vector<CardChoice> expected = {{1, false}, {1, true},  {3, false},
                                            {3, true},  {4, false}, {5, true}};
  EXPECT_EQ(expertCandidates(me, state.userSeat), expected);
}

}  // namespace
}  // namespace tolva

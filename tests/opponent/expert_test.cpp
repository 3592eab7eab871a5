// The Expert: every choice it makes is a move of its hand that the rules allow, it changes
// nothing, it gives the same answer for the same position, and it cannot tell apart two positions
// that differ only in what its seat cannot see: how the hidden cards lie, the other seat's flags
// that its hand decides, the game's random state.

#include "opponent/expert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/rules.h"
#include "engine/scoring.h"
#include "engine/turn.h"
#include "opponent/choose_card.h"
#include "opponent/expert_knowledge.h"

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

// A change of what the seat cannot see. Returns whether it applied to the position.
using Perturbation = bool (*)(GameState& state, SeatId seat);

// The other hand and the draw pile dealt afresh from their own cards, each keeping its length.
bool reshuffleHidden(GameState& state, SeatId seat) {
  static std::mt19937 random(2024);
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
  return true;
}

bool flipOtherStuck(GameState& state, SeatId seat) {
  state.seat(other(seat)).stuck = !state.seat(other(seat)).stuck;
  return true;
}

bool changeRandomState(GameState& state, SeatId) {
  state.randomSeed = state.randomSeed * 69069u + 0x5EED;
  return true;
}

bool reverseDrawPile(GameState& state, SeatId) {
  CardString& pile = state.drawPile;
  for (int i = 1, j = pile.length(); i < j; ++i, --j) {
    std::swap(pile[i], pile[j]);
  }
  return pile.length() > 1 && pile[1] != pile.top();
}

// The first position of `cards` holding a card for which `wanted` holds, or 0.
int firstWhere(const CardString& cards, bool (*wanted)(CardCode)) {
  for (int i = 1; i <= cards.length(); ++i) {
    if (wanted(cards[i])) {
      return i;
    }
  }
  return 0;
}

// Swaps the first card of the other hand for which `fromHand` holds with the first card of the
// draw pile for which `fromPile` holds: the unseen counts and both lengths stay.
bool swapHiddenCards(GameState& state, SeatId seat, bool (*fromHand)(CardCode),
                     bool (*fromPile)(CardCode)) {
  CardString& hand = state.seat(other(seat)).hand;
  const int inHand = firstWhere(hand, fromHand);
  const int inPile = firstWhere(state.drawPile, fromPile);
  if (inHand == 0 || inPile == 0) {
    return false;
  }
  std::swap(hand[inHand], state.drawPile[inPile]);
  return true;
}

bool notSafety(CardCode card) {
  return !isSafety(card);
}

bool safetyOutOfOtherHand(GameState& state, SeatId seat) {
  return swapHiddenCards(state, seat, isSafety, notSafety);
}

bool safetyIntoOtherHand(GameState& state, SeatId seat) {
  return swapHiddenCards(state, seat, notSafety, isSafety);
}

// Under a search that follows every world's luck (a tie or a lead of one point changes its
// choice), a change of what the seat cannot see must change neither the worlds' seed nor the
// choice. Positions with the draw pile empty, where the other seat's hand decides whether it is
// stuck, are all taken.
TEST(Expert, NothingTheSeatCannotSeeChangesItsSeedOrItsChoice) {
  struct Case {
    const char* name;
    Perturbation perturb;
  };
  const std::vector<Case> cases = {
      {"the other seat's stuck flipped", flipOtherStuck},
      {"a safety moved out of the other hand", safetyOutOfOtherHand},
      {"a safety moved into the other hand", safetyIntoOtherHand},
      {"the random state changed", changeRandomState},
      {"the draw pile reordered", reverseDrawPile},
      {"the hidden cards dealt afresh", reshuffleHidden},
  };
  const std::vector<Decision> decisions = expertGames(2, 77);
  for (const Case& c : cases) {
    int applied = 0;
    for (std::size_t i = 0; i < decisions.size(); ++i) {
      const Decision& d = decisions[i];
      if (!d.state.drawPile.empty() && i % 2 != 0) {
        continue;
      }
      Decision changed = d;
      if (!c.perturb(changed.state, d.seat)) {
        continue;
      }
      ++applied;
      const auto fingerprint = [](const Decision& decision) {
        return knowledgeFingerprint(seatKnowledge(decision.state,
                                                  decision.state.seat(decision.seat),
                                                  decision.state.seat(other(decision.seat))));
      };
      ASSERT_EQ(fingerprint(changed), fingerprint(d)) << c.name << ", decision " << i;
      ASSERT_EQ(choose(changed, quickSearch), choose(d, quickSearch))
          << c.name << ", decision " << i;
    }
    EXPECT_GT(applied, 30) << c.name;
  }
}

TEST(Expert, TheSamePositionGetsTheSameChoice) {
  const std::vector<Decision> decisions = expertGames(1, 78);
  for (std::size_t i = 0; i < decisions.size(); i += 5) {
    ASSERT_EQ(choose(decisions[i]), choose(decisions[i])) << "decision " << i;
  }
}

// How often `challengerTaken` takes a challenger whose gain over the classic choice is `mean` on
// average, one world's gain spread evenly over `mean` +- 700 (a play-out's spread).
double takenRate(double mean) {
  constexpr int trials = 4000;
  SampleRandom random(11);
  int taken = 0;
  for (int t = 0; t < trials; ++t) {
    taken += challengerTaken(ExpertSettings{}, [&] { return mean + 1400 * (random.unit() - 0.5); })
                 ? 1
                 : 0;
  }
  return static_cast<double>(taken) / trials;
}

// A challenger no better than the classic choice is seldom taken, a clearly better one mostly. (The
// figures are exact for the generator's seed: a world's spread alone makes a challenger of no gain
// lead by two standard errors now and then, and judging it twice keeps that rare.)
TEST(Expert, TakesAChallengerOnlyOnClearEvidence) {
  struct Case {
    double mean;
    double lowest;
    double highest;
  };
  for (const Case& c : std::vector<Case>{{-50, 0, 0.01}, {0, 0, 0.065}, {150, 0.85, 1}}) {
    const double rate = takenRate(c.mean);
    EXPECT_GE(rate, c.lowest) << "mean gain " << c.mean;
    EXPECT_LE(rate, c.highest) << "mean gain " << c.mean;
  }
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

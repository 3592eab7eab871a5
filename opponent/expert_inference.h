#pragma once
// Reading the other hand from the other seat's moves this hand.
//
// A world deals the other seat a hand. Going back through the hand's moves from there (each card
// the seat played put back where it left its hand, each card it drew taken off the end) gives the
// hand it held at each of its decisions; playing the moves forward from the deal then asks the
// classic rules, at each of those decisions, what they would have done with that hand. A move
// they would not have made makes the world less likely, never impossible: a person does not
// follow the classic rules, and the order of a dealt hand is only a guess.

#include <optional>

#include "engine/state.h"
#include "opponent/expert_knowledge.h"

namespace tolva {

// How many of the other seat's moves this hand the classic rules would not have made with the
// hand `world` deals it; none when the hand's moves do not lead to the position the seat sees
// (a hand resumed without them).
std::optional<int> movesUnlikeClassic(const SeatKnowledge& knowledge, const GameState& world);

// Fills `world` as `dealHiddenCards` does, but keeps a dealing only with the chance
// `unlikeMoveWeight` to the power of its moves unlike the classic rules'; after `likelyDealTries`
// dealings it keeps the likeliest of them.
void dealLikelyHiddenCards(const SeatKnowledge& knowledge, GameState& world, SampleRandom& random);

inline constexpr double unlikeMoveWeight = 0.25;
inline constexpr int likelyDealTries = 16;

}  // namespace tolva

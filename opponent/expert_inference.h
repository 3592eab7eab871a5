#pragma once
// Reading the other hand from the other seat's moves this hand.
//
// A world deals the other seat a hand. Going back through the hand's moves from there (each card
// the seat played put back where it left its hand, each card it drew taken off the end) gives the
// hand it held at each of its decisions; playing the moves forward from the deal then asks the
// classic rules, at each of those decisions, what they would have done with that hand. A move
// they would not have made makes the world less likely, never impossible: a person does not
// follow the classic rules, and the order of a dealt hand is only a guess.

#include "engine/state.h"
#include "opponent/expert_knowledge.h"

namespace tolva {

// Whether the hand's moves, played from the deal, lead to the tables the seat sees; not for a
// hand resumed without its moves. The other functions read the moves only when they do
// (`SeatKnowledge::movesComplete`).
bool movesLeadToTables(const SeatKnowledge& knowledge);

// How many of the other seat's moves this hand the classic rules would not have made with the
// hand `world` deals it, counted up to `enough`; `enough` when no hand the seat held can have
// become that one.
int movesUnlikeClassic(const SeatKnowledge& knowledge, const GameState& world, int enough);

// Fills `world` as `dealHiddenCards` does, but keeps a dealing only with the chance
// `unlikeMoveWeight` to the power of its moves unlike the classic rules'; after `likelyDealTries`
// dealings it keeps the likeliest of them. Every dealing is kept when the moves are not complete.
void dealLikelyHiddenCards(const SeatKnowledge& knowledge, GameState& world, SampleRandom& random);

// Gentle on purpose: against a player who is not the classic one (one who makes a random move one
// time in five), a quarter made the Expert read its random moves as signs of hands it did not
// hold, and it lost more games than the classic player did in its place.
inline constexpr double unlikeMoveWeight = 0.7;
inline constexpr int likelyDealTries = 16;

}  // namespace tolva

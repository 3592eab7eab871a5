#pragma once
// What it takes to lay a hand's table out again exactly as it stood: how the hand began (the
// random state before its shuffle, the totals, the roles and the open hands) and every decision
// taken since, in order. Replaying the decisions through the turn engine and the table screen
// (saved_game_replay.h) draws the same table with the same code.

#include <cstdint>
#include <vector>

#include "engine/state.h"

namespace tolva {

struct HandStart {
  std::uint32_t randomSeed = 0;
  std::int16_t userTotal = 0;
  std::int16_t computerTotal = 0;
  bool rolesReversed = false;
  bool userFaceUp = true;
  bool computerFaceUp = false;
  friend bool operator==(const HandStart&, const HandStart&) = default;
};

enum class MoveKind : std::uint8_t {
  HumanPlay = 1,          // the human played (or discarded) hand `position`
  ComputerChoice = 2,     // the computer chose hand `position` of the seat it moved
  ReverseRoles = 3,       // "Reverse roles with Computer"
  ShowOpponentCards = 4,  // "Show opponent cards" switched
  AutoplayHumanTurn = 5,  // the demonstration played the human's seat
  AutoplayComputerTurn = 6,
};
inline constexpr int MoveKindCount = 6;

struct Move {
  MoveKind kind = MoveKind::HumanPlay;
  std::uint8_t position = 0;  // 1 to 7 for a play or a choice, 0 otherwise
  bool discard = false;
  friend bool operator==(const Move&, const Move&) = default;
};

// Each card is played once, each play takes at most a choice and an autoplay turn or a human
// play, and each reversal makes the computer play: far fewer moves than this fit in a hand. A
// longer record is not saved.
inline constexpr int MaxRecordedMoves = 1024;

struct HandRecord {
  HandStart start;
  std::vector<Move> moves;
  friend bool operator==(const HandRecord&, const HandRecord&) = default;
};

// The record of a hand being dealt from `state` (its seats' roles already set for the hand).
HandStart handStartOf(const GameState& state);
// Appends a move; a switch of the open hand right after another one takes both back, since the
// table looks as it did before them.
void recordMove(HandRecord& record, const Move& move);

}  // namespace tolva

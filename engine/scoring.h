#pragma once
// Scoring a finished hand, the end of a game and its winner.

#include <cstdint>

#include "engine/state.h"

namespace tolva {

// One seat's column of the score sheet, in the order of the sheet.
struct HandScore {
  std::int16_t broughtForward = 0;
  std::int16_t milestones = 0;
  std::int16_t safeties = 0;
  std::int16_t coupFourres = 0;
  std::int16_t tripCompleted = 0;
  std::int16_t delayedAction = 0;
  std::int16_t safeTrip = 0;
  std::int16_t shutOut = 0;
  std::int16_t totalForDeal = 0;
  std::int16_t combinedTotal = 0;
  friend bool operator==(const HandScore&, const HandScore&) = default;
};

// Scores the hand for `seat` and sets `seat.total` to the combined total. Exactly once per seat
// per finished hand: first `userSeat` against `computerSeat`, then the reverse.
HandScore scoreHand(PlayerState& seat, const PlayerState& opponent);

// A total has reached 5000.
bool isGameOver(const GameState& state);

// The winner of a finished game: `userSeat` only with a strictly greater total.
SeatId winner(const GameState& state);

inline constexpr int winningTotal = 5000;

}  // namespace tolva

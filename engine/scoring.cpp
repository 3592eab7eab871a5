/*
 * Turns one seat's finished hand into its score sheet column: mileage, safeties and coup fourré
 * points, plus bonuses that apply only when the trip was completed. It then writes the combined
 * total back into the seat. The two game-end queries read only those totals.
 */
#include "engine/scoring.h"

namespace tolva {

HandScore scoreHand(PlayerState& seat, const PlayerState& opponent) {
  HandScore score;
  score.broughtForward = seat.total;
  int deal = 0;
  score.milestones = seat.mileage;
  deal += score.milestones;
  score.safeties = static_cast<std::int16_t>(100 * seat.safetyPile.length());
  // All four safeties score 700 instead of 400.
  if (score.safeties == 400) {
    score.safeties = 700;
  }
  deal += score.safeties;
  score.coupFourres = seat.coupFourrePoints;
  deal += score.coupFourres;
  bool completed = seat.mileage == tripLength;
  score.tripCompleted = completed ? 400 : 0;
  deal += score.tripCompleted;
  // Completing the trip with fewer than six cards left in hand earns the delayed-action bonus.
  score.delayedAction = completed && seat.hand.length() < 6 ? 300 : 0;
  deal += score.delayedAction;
  score.safeTrip = completed && seat.twoHundredsPlayed == 0 ? 300 : 0;
  deal += score.safeTrip;
  score.shutOut = completed && opponent.mileage == 0 ? 500 : 0;
  deal += score.shutOut;
  score.totalForDeal = static_cast<std::int16_t>(deal);
  score.combinedTotal = static_cast<std::int16_t>(score.broughtForward + deal);
  seat.total = score.combinedTotal;
  return score;
}

bool isGameOver(const GameState& state) {
  return state.userSeat.total >= winningTotal || state.computerSeat.total >= winningTotal;
}

SeatId winner(const GameState& state) {
  // A tie goes to the computer seat.
  return state.userSeat.total > state.computerSeat.total ? SeatId::User : SeatId::Computer;
}

}  // namespace tolva

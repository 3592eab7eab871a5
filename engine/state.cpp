/*
 * Sets up the seats and the events sink for program start, and clears one seat between hands while
 * its name, control flags and running total stay.
 */
#include "engine/state.h"

#include "engine/table_events.h"

namespace tolva {

// Points events at the shared do-nothing listener, so no notification goes through a null pointer.
GameState::GameState() : events(&nullTableEvents()) {
  userSeat.name = "PCUSER";
  userSeat.humanControlled = true;
  userSeat.faceUp = true;
  computerSeat.name = "HAL2001";
}

void resetForHand(PlayerState& seat) {
  seat.hand.clear();
  seat.battlePile.clear();
  seat.speedPile.clear();
  seat.distancePile.clear();
  seat.safetyPile.clear();
  seat.twoHundredsPlayed = 0;
  seat.mileage = 0;
  seat.coupFourrePoints = 0;
  seat.hazardPending = false;
  seat.rightOfWayPlayed = false;
  seat.stuck = false;
}

}  // namespace tolva

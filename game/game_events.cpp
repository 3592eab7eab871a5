/*
 * Carries each report of the turn engine to the table screen, the menus, the sound cues and the
 * saved-game record. Every method forwards its arguments. Those that need the whole game also pass
 * along the state given at construction.
 */
#include "game/game_events.h"

#include "game/game_menus.h"
#include "game/player_turn.h"
#include "game/saved_game.h"
#include "game/sound_cues.h"
#include "game/table_screen.h"
#include "platform/platform.h"

namespace tolva {

void GameEvents::gameMenusEnabled() {
  setGameMenusEnabled(true);
}

void GameEvents::tableLaidOut() {
  // The hand's start is taken from the state before the table is drawn, so it holds the values the
  // new layout begins with.
  recordHandStart(state_);
  layOutTable(state_);
}

void GameEvents::cardDrawn(SeatId seat, int position, CardCode card, int cardsLeft,
                           bool pileEmpty) {
  showCardDrawn(state_, seat, position, card, cardsLeft, pileEmpty);
}

void GameEvents::computerCardChosen(SeatId seat, int position, CardCode card, bool discard) {
  // Recorded before it is shown, so the choice becomes part of the saved hand. The cast is
  // narrowing, and hand positions run from 1 to 7, which fits the byte.
  recordGameMove({MoveKind::ComputerChoice, static_cast<std::uint8_t>(position), discard});
  showComputerCard(state_, seat, position, card);
}

void GameEvents::handClicksChanged(SeatId seat) {
  refreshHandClicks(state_, seat);
}

void GameEvents::cardLeavesHand(SeatId seat, int position, CardCode card, Destination destination,
                                int slot) {
  showCardLeaving(seat, position, card, destination, slot);
}

void GameEvents::markerShown(SeatId seat, Marker marker, CardCode card) {
  showMarker(seat, marker, card);
}

void GameEvents::coupFourreUndone(SeatId seat, Column column, CardCode shown, CardCode hazard) {
  showCoupFourreUndone(seat, column, shown, hazard);
}

void GameEvents::mileageChanged(SeatId seat, int mileage) {
  showMileage(seat, mileage);
}

void GameEvents::statusShown(SeatId seat, CardCode card, bool discarded) {
  showStatus(seat, card, discarded);
}

void GameEvents::handClosedUp(SeatId seat, int removedPosition) {
  closeUpHand(state_, seat, removedPosition);
}

void GameEvents::tripCompleted(SeatId seat) {
  showTripCompleted(seat);
}

// Both arguments are ignored, and only the game state goes to showHandOver.
void GameEvents::handOver(bool /*tripCompleted*/, SeatId /*completedBy*/) {
  showHandOver(state_);
}

void GameEvents::cue(SoundCue cue) {
  playCue(cue);
}

void GameEvents::pause(int milliseconds) {
  Delay(milliseconds);
}

}  // namespace tolva

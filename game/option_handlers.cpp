#include "game/option_handlers.h"

#include "game/autoplay.h"
#include "game/cards_remaining.h"
#include "game/current_game.h"
#include "game/game_menus.h"
#include "game/name_entry.h"
#include "game/player_turn.h"
#include "game/quit_screen.h"
#include "game/saved_game.h"
#include "game/table_screen.h"
#include "game/title_box.h"
#include "platform/startup.h"
#include "screen/box_effects.h"
#include "screen/drawing.h"
#include "screen/picture_catalogue.h"
#include "screen/pointer.h"
#include "ui/event_loop.h"
#include "ui/menus.h"

namespace tolva {

namespace {

Rect itemRect(const Window& window, const ClickArea& area) {
  return {window.x1 + area.x1, window.y1 + area.y1, window.x1 + area.x2, window.y1 + area.y2};
}

}  // namespace

std::uint16_t showInfoHandler(Window& window, ClickArea& area) {
  const Rect item = itemRect(window, area);
  hidePointer();
  zoomOpen(item, {160, 120, 500, 270});
  Window& box = drawTitleBox(160, 120);
  drawPicture(440, 243, OkButtonPicture, 0);
  addClickArea(box, 280, 123, 315, 135, true, nullptr, false);
  showPointer();
  while (modalClickStep(box) == nullptr) {
  }
  const PointerHidden hidden;
  const Rect shown = {box.x1, box.y1, box.x2, box.y2};
  closeWindow();
  zoomClose(item, shown);
  return 1;
}

// Before the first deal the new name only shows once the table is laid out.
std::uint16_t enterNameHandler(Window& window, ClickArea& area) {
  GameState& state = currentGame();
  state.userSeat.name = enterName(itemRect(window, area), state.userSeat.name);
  if (state.tableDealt) {
    showUserName(state);
  }
  showPointer();
  return 1;
}

std::uint16_t quitHandler(Window& /*window*/, ClickArea& /*area*/) {
  showQuitScreen();
}

// The key that stopped the demonstration is dropped. (A button held to stop it is let go before
// the menu hands back to the event loop.)
std::uint16_t autoplayHandler(Window& /*window*/, ClickArea& /*area*/) {
  if (confirmAutoplay()) {
    runDemonstration(currentGame());
  }
  flushKeyboard();
  showPointer();
  return 1;
}

// The human takes over the other seat, always face up; the seat left to the computer keeps the
// open-hand setting. The computer then plays the turn of the seat it now holds.
void reverseRoles(GameState& state, bool onScreen) {
  PlayerState& leaving = humanSeat(state);
  PlayerState& taking = computerControlledSeat(state);
  leaving.humanControlled = false;
  taking.humanControlled = true;
  leaving.faceUp = taking.faceUp;
  taking.faceUp = true;
  state.rolesReversed = !state.rolesReversed;
  if (onScreen) {
    setMenuItemCheck(OptionsMenu, ReverseRolesItem, state.rolesReversed);
    if (leaving.faceUp) {
      refreshHandClicks(state, SeatId::Computer);
      refreshHandClicks(state, SeatId::User);
    } else {
      redrawHand(state, SeatId::User);
      redrawHand(state, SeatId::Computer);
    }
  }
  computerReply(state);
}

void switchOpponentCards(GameState& state, bool onScreen) {
  PlayerState& computer = computerControlledSeat(state);
  computer.faceUp = !computer.faceUp;
  if (onScreen) {
    setMenuItemCheck(OptionsMenu, ShowOpponentCardsItem, computer.faceUp);
    redrawHand(state, state.idOf(computer));
  }
}

std::uint16_t reverseRolesHandler(Window& /*window*/, ClickArea& /*area*/) {
  recordGameMove({MoveKind::ReverseRoles});
  hidePointer();
  reverseRoles(currentGame(), true);
  showPointer();
  return 1;
}

std::uint16_t optionSwitchHandler(Window& /*window*/, ClickArea& area) {
  GameState& state = currentGame();
  switch (area.id) {
    case ShowOpponentCardsItem:
      recordGameMove({MoveKind::ShowOpponentCards});
      hidePointer();
      switchOpponentCards(state, true);
      showPointer();
      break;
    case SoundItem:
      state.soundOn = !state.soundOn;
      setMenuItemCheck(OptionsMenu, SoundItem, state.soundOn);
      break;
    case PopOutItem:
      state.popOutOn = !state.popOutOn;
      setMenuItemCheck(OptionsMenu, PopOutItem, state.popOutOn);
      break;
    default:
      break;
  }
  return 1;
}

// The view opens where the pull-down was.
std::uint16_t viewRemainingHandler(Window& window, ClickArea& /*area*/) {
  showCardsRemaining(currentGame(), window.x1, window.y1);
  return 1;
}

}  // namespace tolva

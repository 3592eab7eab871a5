#include "game/player_turn.h"

#include "engine/rules.h"
#include "engine/turn.h"
#include "game/current_game.h"
#include "game/saved_game.h"
#include "game/score_sheet.h"
#include "game/sound_cues.h"
#include "game/table_screen.h"
#include "screen/graphics.h"
#include "screen/pointer.h"
#include "ui/event_loop.h"
#include "ui/overlap.h"

namespace tolva {

namespace {

constexpr int PopOutDistance = 92;

// The hand position whose card window is `card`, 0 when none of the seat's is.
int handPositionOf(const GameState& state, const PlayerState& player, const Window& card) {
  const SeatWindows& windows = tableWindows().seat(state.idOf(player));
  for (int k = 1; k <= player.hand.length(); ++k) {
    if (windows.cardWindow[k] == &card) {
      return k;
    }
  }
  return 0;
}

bool isHandCard(const GameState& state, const PlayerState& player, const Window* w) {
  return w != nullptr && handPositionOf(state, player, *w) != 0;
}

void moveCardWindow(Window& card, int x) {
  const PointerHidden hidden;
  moveWindow(card, x, card.y1);
}

void waitForRelease() {
  int x = 0;
  int y = 0;
  while (readPointer(x, y) != NoButton) {
  }
}

// The card leaves its strip toward the middle of the table: right from the left-hand column,
// left from the right-hand one.
int popOutX(const Window& card) {
  if (card.x2 + PopOutDistance > GetMaxX()) {
    return card.x1 - PopOutDistance;
  }
  return card.x1 + PopOutDistance;
}

enum class Selection { Going, Ended };

// A press on the selected card: a legal left click plays it, a right click discards it;
// anything else is refused and the card stays selected.
Selection pressOnCard(GameState& state, Window& card, std::uint16_t buttons, PlayerState& player,
                      PlayerState& opponent) {
  cuePick();
  const int position = handPositionOf(state, player, card);
  const bool play =
      buttons == LeftButton && position != 0 && canPlayCard(position, player, opponent);
  const bool discard = buttons == RightButton && position != 0;
  if (!play && !discard) {
    cueRefuse();
    return Selection::Going;
  }
  waitForRelease();
  const PointerHidden hidden;
  recordGameMove({MoveKind::HumanPlay, static_cast<std::uint8_t>(position), discard});
  playHumanCard(state, discard, position);
  return Selection::Ended;
}

// With the draw pile gone a hand can run empty before the hand ends: the human has nothing to
// click, so the seat passes and the computer plays on.
PlayResult passWhileHandEmpty(GameState& state, PlayResult result) {
  PlayerState& human = humanSeat(state);
  PlayerState& computer = computerControlledSeat(state);
  while (!endsHand(result) && human.hand.empty()) {
    result = passTurn(state, human, computer);
    if (!endsHand(result)) {
      result = computerTurn(state, computer, human);
    }
  }
  return result;
}

}  // namespace

std::uint16_t handCardHandler(Window& window, ClickArea& /*area*/) {
  GameState& state = currentGame();
  PlayerState& player = humanSeat(state);
  if (player.humanControlled && isHandCard(state, player, &window)) {
    selectHandCard(window, player, computerControlledSeat(state));
  }
  return 1;
}

void selectHandCard(Window& card, PlayerState& player, PlayerState& opponent) {
  GameState& state = currentGame();
  const int homeX = card.x1;
  const bool popOut = state.popOutOn;
  if (popOut) {
    moveCardWindow(card, popOutX(card));
  }
  cueSelect();
  const auto putBack = [&] {
    if (popOut) {
      moveCardWindow(card, homeX);
    }
    cueSelect();
  };
  for (;;) {
    int x = 0;
    int y = 0;
    const std::uint16_t buttons = readPointer(x, y);
    Window* under = windowAt(x, y);
    if (under == nullptr) {
      // Off every window: a left click ends the selection, and without the pop-out so does
      // merely leaving the card.
      if (buttons == LeftButton || !popOut) {
        putBack();
        return;
      }
    } else if (under == &card && buttons != NoButton) {
      if (pressOnCard(state, card, buttons, player, opponent) == Selection::Ended) {
        return;
      }
    } else if (under != &card && buttons == LeftButton) {
      putBack();
      return;
    } else if (under != &card && clickAreaAt(*under, x, y) != nullptr) {
      if (isHandCard(state, player, under)) {
        putBack();
        return;
      }
    } else if (under != &card && !popOut) {
      cueSelect();
      return;
    }
  }
}

std::uint16_t hintHandler(Window& /*window*/, ClickArea& /*area*/) {
  GameState& state = currentGame();
  showHint(humanSeat(state), computerControlledSeat(state));
  return 1;
}

void showHint(PlayerState& player, PlayerState& opponent) {
  GameState& state = currentGame();
  if (player.hand.empty()) {
    return;
  }
  const CardChoice choice = state.chooseCard(state, player, opponent);
  const Window& card = *tableWindows().seat(state.idOf(player)).cardWindow[choice.position];
  setPointerPosition(card.x2 - 10, card.y1 + 4);
  cueHint(choice.discard);
}

PlayResult playHumanCard(GameState& state, bool discard, int position) {
  const PlayResult result =
      completePlay(state, discard, position, humanSeat(state), computerControlledSeat(state));
  if (result == PlayResult::Continue) {
    return computerReply(state);
  }
  return passWhileHandEmpty(state, result);
}

PlayResult computerReply(GameState& state) {
  return passWhileHandEmpty(state,
                            computerTurn(state, computerControlledSeat(state), humanSeat(state)));
}

void showComputerCard(const GameState& state, SeatId seat, int position, CardCode card) {
  Window& w = *tableWindows().seat(seat).cardWindow[position];
  int x = w.x1 - PopOutDistance;
  if (x < 0) {
    x = w.x1 + PopOutDistance;
  }
  moveWindow(w, x, w.y1);
  if (!state.seat(seat).faceUp) {
    Window& covered = uncoverWindow(w);
    drawCardAt(w.x1, w.y1, card, true);
    recoverRect(covered);
  }
}

void showTripCompleted(SeatId seat) {
  raiseWindow(*tableWindows().seat(seat).distanceArea, *topWindow());
}

void showHandOver(GameState& state) {
  removeAllHandClicks();
  disableTableButtons();
  showScoreSheet(state);
}

}  // namespace tolva

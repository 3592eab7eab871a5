#include "game/autoplay.h"

#include <array>
#include <string_view>

#include "engine/turn.h"
#include "game/current_game.h"
#include "game/grid_backdrop.h"
#include "game/saved_game.h"
#include "platform/platform.h"
#include "screen/bitmap_font.h"
#include "screen/box_drawing.h"
#include "screen/drawing.h"
#include "screen/drawing_guards.h"
#include "screen/graphics.h"
#include "screen/picture_catalogue.h"
#include "screen/pointer.h"
#include "screen/text.h"
#include "ui/click_areas.h"
#include "ui/event_loop.h"
#include "ui/window_stack.h"

namespace tolva {

namespace {

constexpr Rect NoticeRect = {90, 80, 400, 240};
constexpr Rect Grid = {95, 90, 392, 230};
constexpr Rect Panel = {100, 100, 387, 220};
constexpr int TextCentreX = 240;

struct NoticeLine {
  std::string_view text;
  int y;
};

constexpr std::array<NoticeLine, 6> NoticeText = {{
    {"AUTOPLAY IS FOR GAME PLAYERS", 105},
    {"THAT BELIEVES THAT THE COMPUTER", 117},
    {"SHOULD DO EVERYTHING.", 129},
    {"TO CANCEL AUTOPLAY, PRESS ANY KEY ", 145},
    {"OR HOLD DOWN THE MOUSE BUTTON", 157},
    {"UNTIL THE PLAYING STOPS", 169},
}};

// The buttons' areas on the notice window; OK is added first, so its id is 1.
constexpr Rect OkArea = {252, 115, 287, 127};
constexpr Rect CancelArea = {202, 115, 237, 127};
constexpr std::uint16_t OkId = 1;

Window& openNotice() {
  Window& notice = openWindow(NoticeRect.x1, NoticeRect.y1, NoticeRect.x2, NoticeRect.y2);
  setBoxFillColour(15);
  setBoxFrameColour(0);
  drawShadowBox(NoticeRect.x1, NoticeRect.y1, NoticeRect.x2, NoticeRect.y2);
  drawGridBackdrop(Grid);
  selectFont(BoldFont);
  setBoxFrameColour(7);
  drawShadowBox(Panel.x1, Panel.y1, Panel.x2, Panel.y2);
  setBoxFrameColour(0);
  SetColor(0);
  const TextJustification centred(CenterText, TopText);
  for (const NoticeLine& line : NoticeText) {
    drawText(TextCentreX, line.y, line.text);
  }
  drawPicture(342, 195, OkButtonPicture, 0);
  addClickArea(notice, OkArea.x1, OkArea.y1, OkArea.x2, OkArea.y2, true, nullptr, false);
  drawPicture(292, 195, CancelButtonPicture, 0);
  addClickArea(notice, CancelArea.x1, CancelArea.y1, CancelArea.x2, CancelArea.y2, true, nullptr,
               false);
  return notice;
}

std::uint16_t buttonsNow() {
  int x = 0;
  int y = 0;
  return readPointer(x, y);
}

bool stopAsked(std::uint16_t buttons) {
  return buttons != NoButton || KeyPressed();
}

// The human's seat plays, then, unless that ended the hand, the computer's own. The buttons are
// read after each turn; a button held at either moment counts.
PlayResult playExchange(GameState& state, PlayerState& human, PlayerState& computer,
                        std::uint16_t& buttons) {
  recordGameMove({MoveKind::AutoplayHumanTurn});
  PlayResult result = computerTurn(state, human, computer);
  buttons = buttonsNow();
  if (!endsHand(result)) {
    recordGameMove({MoveKind::AutoplayComputerTurn});
    result = computerTurn(state, computer, human);
  }
  keepGame();
  if (buttons == NoButton) {
    buttons = buttonsNow();
  }
  return result;
}

// Paced by the clock, not by counting polls, so the pause lasts as long on any machine. True when
// it ran out with no key waiting and no button held.
bool pauseBetweenHands(std::uint16_t& buttons) {
  const std::uint64_t start = elapsedMilliseconds();
  for (int tick = 1; tick <= PauseTicks; ++tick) {
    const std::uint64_t due =
        start + static_cast<std::uint64_t>(tick * PauseTickSpacingMs - PauseTickMs);
    const WakeUpTime wakeUp(due);
    while (elapsedMilliseconds() < due) {
      if (stopAsked(buttons)) {
        return false;
      }
      buttons = buttonsNow();
    }
    Sound(PauseTickHz);
    Delay(PauseTickMs);
    NoSound();
  }
  return !stopAsked(buttons);
}

// The score sheet is the top window and its OK its newest area: the next hand, or a new game once
// the last one is over. False when there is no such button to press.
bool pressScoreSheetOk() {
  Window& sheet = *topWindow();
  ClickArea* ok = sheet.areas.get();
  if (ok == nullptr || ok->handler == nullptr) {
    return false;
  }
  ok->handler(sheet, *ok);
  return true;
}

}  // namespace

bool confirmAutoplay() {
  hidePointer();
  Window& notice = openNotice();
  showPointer();
  const ClickArea* chosen = nullptr;
  while (chosen == nullptr) {
    chosen = modalClickStep(notice);
  }
  const bool ok = chosen->id == OkId;
  hidePointer();
  closeWindow();
  return ok;
}

void runDemonstration(GameState& state) {
  PlayerState& human = humanSeat(state);
  PlayerState& computer = computerControlledSeat(state);
  // Between turns the demonstration only looks for a key or a button and goes straight on: a
  // wake-up time that has come, so those polls never sleep.
  const WakeUpTime goStraightOn(0);
  for (;;) {
    std::uint16_t buttons = NoButton;
    if (!endsHand(playExchange(state, human, computer, buttons))) {
      if (stopAsked(buttons)) {
        return;
      }
      continue;
    }
    if (!pauseBetweenHands(buttons) || !pressScoreSheetOk()) {
      return;
    }
    keepGame();
    hidePointer();
    if (KeyPressed()) {
      return;
    }
  }
}

}  // namespace tolva

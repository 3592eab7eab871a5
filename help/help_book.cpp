#include "help/help_book.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "help/help_layout.h"
#include "help/help_pages.h"
#include "help/text_flow.h"
#include "platform/platform.h"
#include "screen/box_drawing.h"
#include "screen/box_effects.h"
#include "screen/drawing.h"
#include "screen/drawing_guards.h"
#include "screen/graphics.h"
#include "screen/picture_catalogue.h"
#include "screen/pointer.h"
#include "screen/text.h"
#include "ui/event_loop.h"
#include "ui/window_stack.h"

namespace tolva {

namespace {

constexpr int PageMargin = 15;
constexpr int PageTopMargin = 25;
// A window may not hold more than about 200 full-width rows, so the screen is copied in halves.
constexpr int UpperHalfBottom = 175;
constexpr int BarHeight = 30;
constexpr int TitleColour = 2;
constexpr int TextColour = 3;
// A button held down keeps turning pages, at a pace a reader can follow: a click turns one.
constexpr std::uint64_t PageTurnRepeatMs = 400;
constexpr std::uint64_t HeldButtonPollMs = 10;

Rect pageRect() {
  return {helpLayout().helpLeft, helpLayout().helpTop, helpLayout().helpRight,
          helpLayout().helpBottom};
}

// Saving both halves of page 0 and putting them back with page 1 selected copies the game
// screen to page 1.
void copyScreenToSecondPage() {
  openWindow(0, 0, GetMaxX(), UpperHalfBottom);
  openWindow(0, UpperHalfBottom + 1, GetMaxX(), GetMaxY());
  selectDrawingPage(1);
  closeWindow();
  closeWindow();
}

Rect screenRectOf(const Window& window, const ClickArea& area) {
  return {area.x1 + window.x1, area.y1 + window.y1, area.x2 + window.x1, area.y2 + window.y1};
}

void addPageButton(Window& bar, const Picture& picture, int fromRight, ClickHandler handler) {
  const int width = helpLayout().helpRight - helpLayout().helpLeft;
  drawPicture(helpLayout().helpRight - fromRight, helpLayout().helpBottom - 20, picture, 0);
  addClickArea(bar, width - fromRight, 10, width - fromRight + 35, 22, true, handler, false);
}

// Returns once the left button has been released or the repeat time has come; no poll or pause
// of the wait lasts past it.
void restWhileHeld() {
  const std::uint64_t repeatAt = elapsedMilliseconds() + PageTurnRepeatMs;
  const WakeUpTime wakeUp(repeatAt);
  int x = 0;
  int y = 0;
  while (readPointer(x, y) == LeftButton && elapsedMilliseconds() < repeatAt) {
    Delay(static_cast<int>(std::min(HeldButtonPollMs, repeatAt - elapsedMilliseconds())));
  }
}

void waitForRelease() {
  int x = 0;
  int y = 0;
  while (readPointer(x, y) != NoButton) {
  }
}

// Pages turn inside the event step; the loop ends with CANCEL.
void runBook() {
  for (;;) {
    const EventStepResult step = eventStep();
    if (step.handlerResult == CloseHelpResult) {
      return;
    }
    if (step.handlerResult.has_value()) {
      restWhileHeld();
    }
  }
}

}  // namespace

std::uint16_t openHelp(Window& window, ClickArea& area) {
  hidePointer();
  helpLayout().savedTopWindow = setWindowStackAside();
  helpLayout().helpLeft = PageMargin;
  helpLayout().helpTop = PageTopMargin;
  helpLayout().helpRight = GetMaxX() - PageMargin;
  helpLayout().helpBottom = GetMaxY() - PageMargin;
  copyScreenToSecondPage();
  SetVisualPage(1);
  helpLayout().entryRect = screenRectOf(window, area);
  zoomOpen(helpLayout().entryRect, pageRect());
  setBoxFillColour(15);
  setBoxFrameColour(0);
  // Stands in for a previous page's button bar, which every page closes first.
  openWindow(0, 0, 5, 5);
  showHelpPage(1);
  showPointer();
  runBook();
  // The press on CANCEL must not reach the game's windows, which are back under the pointer.
  waitForRelease();
  return 1;
}

std::uint16_t closeHelp(Window& /*window*/, ClickArea& /*area*/) {
  hidePointer();
  SetVisualPage(0);
  closeWindow();
  ClearDevice();
  selectDrawingPage(0);
  zoomClose(helpLayout().entryRect, pageRect());
  restoreWindowStack(std::move(helpLayout().savedTopWindow));
  selectFont(BoldFont);
  showPointer();
  return CloseHelpResult;
}

void drawHelpTitle(std::string_view title, int y) {
  const TextJustification centred(CenterText, TopText);
  SetTextStyle(HeadingFont, HorizDir, 2);
  drawEmbossedText((helpLayout().helpRight - helpLayout().helpLeft + 1) / 2 + helpLayout().helpLeft,
                   y, TitleColour, title);
}

void startHelpPage(std::string_view title, int firstX, int firstY) {
  hidePointer();
  closeWindow();
  selectFont(SquareFont);
  helpLayout().textLeft = helpLayout().helpLeft + 20;
  helpLayout().textRight = helpLayout().helpRight - 30;
  helpLayout().textY = helpLayout().helpTop + firstY;
  helpLayout().textX = helpLayout().helpLeft + firstX;
  drawShadowBox(helpLayout().helpLeft, helpLayout().helpTop, helpLayout().helpRight,
                helpLayout().helpBottom);
  drawHelpTitle(title, helpLayout().helpTop + 5);
  SetColor(TextColour);
}

void addPageButtons(ClickHandler lastPage, ClickHandler nextPage) {
  Window& bar = openWindow(helpLayout().helpLeft, helpLayout().helpBottom - BarHeight,
                           helpLayout().helpRight, helpLayout().helpBottom);
  setWindowMovable(bar, false);
  if (nextPage != nullptr) {
    addPageButton(bar, NextButtonPicture, 60, nextPage);
  }
  if (lastPage != nullptr) {
    addPageButton(bar, LastButtonPicture, 110, lastPage);
  }
  addPageButton(bar, CancelButtonPicture, 160, closeHelp);
}

}  // namespace tolva

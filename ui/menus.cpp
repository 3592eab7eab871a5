/*
 * Builds menus as owned linked lists kept in the shared windows-and-menus record. Draws the bar
 * and gives each of its titles a click area. openMenuHandler places a pull-down beside its title,
 * and trackMenu opens it with openMenuBox and drawMenuItems, then polls the pointer until a choice
 * or a move away closes it. A chosen item leaves through chooseItem, which takes the pull-down off
 * the screen and the stack before the item's handler sees it. Highlights are inversions, so
 * inverting the same area twice restores it.
 */
#include "ui/menus.h"

#include <algorithm>
#include <utility>

#include "screen/drawing.h"
#include "screen/drawing_guards.h"
#include "screen/drawing_settings.h"
#include "screen/graphics.h"
#include "screen/pointer.h"
#include "screen/text.h"
#include "ui/event_loop.h"
#include "ui/overlap.h"
#include "ui/windows_and_menus.h"

namespace tolva {

namespace {

// Returns references into the shared record, so appending and clearing change the record itself.
std::unique_ptr<Menu>& menuList() {
  return windowsAndMenus().menuList;
}

Menu*& lastMenu() {
  return windowsAndMenus().lastMenu;
}

constexpr int FirstTitleX = 16;
constexpr int MenuPaper = 15;
constexpr int MenuInk = 0;
constexpr int DisabledInk = 7;
// Titles hang their pull-downs below them, left edges aligned.
constexpr std::uint8_t BelowLeftAligned = 1;

struct Point {
  int x = 0;
  int y = 0;
};

struct BoxSize {
  int width = 0;   // x2 - x1 of the pull-down window
  int height = 0;  // y2 - y1
};

bool isSeparator(std::string_view text) {
  return !text.empty() && text.front() == '-';
}

// Measured in the current font, which is the menu's while a pull-down is placed and drawn.
BoxSize pullDownSize(const Menu& menu) {
  const int dash = glyphWidth('-');
  // With a textWidth of 60, a dash 8 wide and a margin of 2, the width is 60 + 32 + 2 = 94. With a
  // line height of 10 and 5 items, the height is 9 * 5 + 2 = 47.
  return {menu.textWidth + 2 * dash * menu.margin + 2, (fontLineHeight() - 1) * menu.itemCount + 2};
}

Rect areaOnScreen(const Window& w, const ClickArea& a) {
  return {w.x1 + a.x1, w.y1 + a.y1, w.x1 + a.x2, w.y1 + a.y2};
}

// The corner of a pull-down on `side` of the title: 0 below with right edges aligned, 1 below
// with left edges aligned, 2 and 3 the same above.
Point candidateCorner(int side, const Rect& title, const BoxSize& box) {
  // For a title spanning x 100..140 and a box 94 wide, the right-aligned corner is at 48 and the
  // left-aligned one at 98.
  const int rightAligned = title.x2 + 2 - box.width;
  const int leftAligned = title.x1 - 2;
  const int below = title.y2 + 1;
  const int above = title.y1 - 1 - box.height;
  switch (side) {
    case 0:
      return {rightAligned, below};
    case 1:
      return {leftAligned, below};
    case 2:
      return {rightAligned, above};
    default:
      return {leftAligned, above};
  }
}

// Compared as 16-bit unsigned numbers, so a corner left of or above the screen never fits.
bool fitsOnScreen(const Point& corner, const BoxSize& box) {
  // A corner at x = -5 becomes 65531, which exceeds maxX, so it fails.
  const auto u = [](int value) { return static_cast<std::uint16_t>(value); };
  const auto maxX = u(GetMaxX());
  const auto maxY = u(GetMaxY());
  return u(corner.x) <= maxX && u(corner.y) <= maxY && u(corner.x + box.width) <= maxX &&
         u(corner.y + box.height) <= maxY;
}

// Tries the title's preferred side first, then the others in turn; (0, 0) when none fits.
Point placePullDown(const Rect& title, std::uint8_t placement, const BoxSize& box) {
  // With BelowLeftAligned (1), the sides are tried in the order 1, 2, 3, 0. A title near the right
  // edge of a top bar fails both left-aligned sides and both above sides, so it lands on side 0:
  // below, with right edges aligned.
  int side = placement % 4;
  for (int tries = 1; tries <= 4; ++tries) {
    const Point corner = candidateCorner(side, title, box);
    if (fitsOnScreen(corner, box)) {
      return corner;
    }
    side = (side + 1) % 4;
  }
  return {0, 0};
}

void closeTopWindowHidden() {
  const PointerHidden hidden;
  closeWindow();
}

// Inverting the previous area once more restores its normal look.
void dropHighlight(Window& pullDown, ClickArea*& previous) {
  if (previous != nullptr) {
    swapHighlight(pullDown, nullptr, previous);
  }
  previous = nullptr;
}

void waitForRelease() {
  int x = 0;
  int y = 0;
  while (readPointer(x, y) != NoButton) {
  }
}

// The pull-down leaves the screen and the stack; once the button is released the item's handler
// runs with the pull-down's record. Returns the handler's result, 1 when no handler ran.
std::uint16_t chooseItem(Window& pullDown, ClickArea* item) {
  // Lifting the pull-down takes it off the screen. Unlinking it then takes it off the stack, so
  // the handler can open windows without the pull-down in the way.
  hidePointer();
  liftWindow(pullDown);
  showPointer();
  std::unique_ptr<Window> chosen = unlinkWindow(pullDown);
  releaseWindowImage(*chosen);
  // Without a handler, the result is 1, which restores the title's normal look.
  std::uint16_t result = 1;
  if (item != nullptr && item->handler != nullptr) {
    waitForRelease();
    result = item->handler(*chosen, *item);
  }
  freeWindow(std::move(chosen));
  return result;
}

}  // namespace

Menu& createMenu(const BitmapFont& font) {
  auto menu = std::make_unique<Menu>();
  menu->font = &font;
  Menu& created = *menu;
  // The first menu becomes the head of the list. lastMenu is a non-owning pointer to the tail,
  // used for appending.
  if (lastMenu() != nullptr) {
    lastMenu()->next = std::move(menu);
  } else {
    menuList() = std::move(menu);
  }
  lastMenu() = &created;
  return created;
}

MenuItem& addMenuItem(Menu& menu, std::string_view text, bool enabled, ClickHandler handler) {
  auto item = std::make_unique<MenuItem>();
  MenuItem& added = *item;
  if (menu.lastItem != nullptr) {
    menu.lastItem->next = std::move(item);
  } else {
    menu.firstItem = std::move(item);
  }
  menu.lastItem = &added;
  // Selects the menu's font for the rest of the call, so the width is measured in that font.
  const FontSelection measuring(*menu.font);
  ++menu.itemCount;
  added.handler = handler;
  const std::string_view measured = text.substr(0, 255);
  menu.textWidth =
      static_cast<std::uint16_t>(std::max<int>(menu.textWidth, textWidthBitmap(measured)));
  if (isSeparator(measured)) {
    // A separator "---" gives a margin of 3, which widens the pull-down by six dash widths and
    // indents text by three.
    menu.margin = static_cast<std::uint16_t>(measured.size());
  }
  added.text = std::string(text.substr(0, MenuItemTextLimit));
  added.enabled = enabled;
  added.colour = enabled ? MenuInk : DisabledInk;
  return added;
}

Menu* findMenu(int menuNumber) {
  Menu* menu = menuList().get();
  // Any number below 1 is taken as the first menu. For menu 3, the loop follows two links and
  // stops early at the end of the list.
  for (int n = std::max(menuNumber, 1); n > 1 && menu != nullptr; --n) {
    menu = menu->next.get();
  }
  return menu;
}

MenuItem* findMenuItem(int menuNumber, int itemNumber) {
  Menu* menu = findMenu(menuNumber);
  if (menu == nullptr) {
    return nullptr;
  }
  MenuItem* item = menu->firstItem.get();
  for (int n = std::max(itemNumber, 1); n > 1 && item != nullptr; --n) {
    item = item->next.get();
  }
  return item;
}

void setMenuItemCheck(int menuNumber, int itemNumber, bool on) {
  MenuItem* item = findMenuItem(menuNumber, itemNumber);
  if (item != nullptr && !item->text.empty()) {
    // Overwrites the first character, so an item that can be checked must have that place
    // reserved. An empty text is skipped.
    item->text.front() = on ? CheckMarkCharacter : ' ';
  }
}

void setMenuItemEnabled(int menuNumber, int itemNumber, bool on) {
  if (MenuItem* item = findMenuItem(menuNumber, itemNumber)) {
    item->enabled = on;
    item->colour = on ? MenuInk : DisabledInk;
  }
}

void clearMenus() {
  // Resetting the head destroys every menu and its items through the owning next pointers.
  menuList().reset();
  lastMenu() = nullptr;
}

Window& drawMenuBar(int x1, int y1, int x2) {
  const int lineHeight = fontLineHeight();
  // The window is one row taller than the filled bar, which makes room for the underline row.
  Window& bar = openWindow(x1, y1, x2, y1 + lineHeight + 1);
  SetFillStyle(SolidFill, MenuPaper);
  Bar(x1, y1, x2, y1 + lineHeight);
  drawLine(x1, y1 + lineHeight + 1, x2, y1 + lineHeight + 1, MenuInk);
  return bar;
}

ClickArea& addMenuTitle(std::string_view text, Menu& menu) {
  Window& bar = *topWindow();
  // The new title starts just right of the area in bar.areas, or at FirstTitleX on a bar that has
  // no areas yet.
  const int x = bar.areas != nullptr ? bar.areas->x2 + 1 : FirstTitleX;
  const int width = textWidthBitmap(text);
  SetColor(MenuInk);
  drawText(bar.x1 + x, bar.y1 + 2, text);
  ClickArea& title =
      addClickArea(bar, x, 1, x + width, fontLineHeight(), true, openMenuHandler, true);
  // openMenuHandler casts this pointer back to find the menu.
  title.data = &menu;
  title.placement = BelowLeftAligned;
  return title;
}

std::uint16_t openMenuHandler(Window& window, ClickArea& area) {
  Menu& menu = *static_cast<Menu*>(area.data);
  // The menu's font stays selected while the pull-down is measured, placed and drawn by trackMenu.
  const FontSelection menuFont(*menu.font);
  const Point corner =
      placePullDown(areaOnScreen(window, area), area.placement, pullDownSize(menu));
  trackMenu(window, area, corner.x, corner.y, menu);
  return 1;
}

void trackMenu(Window& bar, ClickArea& title, int x, int y, Menu& menu) {
  // Inverts the title to mark it open.
  swapHighlight(bar, &title, nullptr);
  hidePointer();
  Window& pullDown = openMenuBox(x, y, menu);
  showPointer();
  pullDown.owner = &bar;
  bool restoreTitle = true;
  bool done = false;
  ClickArea* previous = nullptr;
  while (!done) {
    int px = 0;
    int py = 0;
    const std::uint16_t buttons = readPointer(px, py);
    Window* under = windowAt(px, py);
    ClickArea* current = under != nullptr ? clickAreaAt(*under, px, py) : nullptr;
    if (under == &pullDown) {
      // A right press drags the pull-down; the highlight is then brought up to date in this same
      // pass.
      if (buttons == RightButton) {
        dragWindowAt(px, py);
      }
      if (current != nullptr && current != previous) {
        swapHighlight(pullDown, current, previous);
      } else if (current == nullptr && previous != nullptr) {
        swapHighlight(pullDown, nullptr, previous);
      }
      previous = current;
      if (buttons == LeftButton) {
        done = true;
        // A left press anywhere on the pull-down ends tracking, even on the border, where current
        // is none and chooseItem returns 1. The title stays inverted only when a handler returned
        // 0.
        restoreTitle = chooseItem(pullDown, current) != 0;
      }
      continue;
    }
    dropHighlight(pullDown, previous);
    // On the bar, resting on the same title or on a bare part of it keeps the menu open; another
    // title closes it, and the next event step opens that title's menu.
    const bool leaves = under == &bar ? (current == nullptr && buttons == LeftButton) ||
                                            (current != nullptr && current != &title)
                                      : buttons == LeftButton;
    if (leaves) {
      done = true;
      // The pull-down is the top window here, so closing the top window closes it.
      closeTopWindowHidden();
    }
  }
  // Waits for release so that the press which closed the menu does not reach the next event step
  // as a new click.
  waitForRelease();
  if (restoreTitle) {
    // Inverts the title again, which brings back its normal look.
    swapHighlight(bar, nullptr, &title);
  }
}

Window& openMenuBox(int x, int y, Menu& menu) {
  const BoxSize box = pullDownSize(menu);
  Window& pullDown = openWindow(x, y, x + box.width, y + box.height);
  SetFillStyle(SolidFill, MenuPaper);
  Bar(x, y, x + box.width, y + box.height);
  SetColor(MenuInk);
  Rectangle(x, y, x + box.width, y + box.height);
  drawMenuItems(menu, pullDown);
  return pullDown;
}

void drawMenuItems(Menu& menu, Window& window) {
  const LineStyle dotted(DottedLine, 0, 1);
  const int lineHeight = fontLineHeight();
  // Items step one row less than the line height, so each area's bottom row is the next area's top
  // row.
  const int step = lineHeight - 1;
  const int dash = glyphWidth('-');
  int offset = 0;
  for (MenuItem* item = menu.firstItem.get(); item != nullptr; item = item->next.get()) {
    addClickArea(window, 1, offset + 1, (window.x2 - window.x1) - 1, offset + 1 + step,
                 item->enabled, item->handler, false);
    SetColor(item->colour);
    // Set for each item and cleared after the loop, so later text is not drawn dimmed.
    drawingSettings().textDimmed = !item->enabled;
    if (isSeparator(item->text)) {
      // With a line height of 10 and an offset of 18, the separator is drawn at y1 + 2 + 18 + 4.
      const int lineY = window.y1 + 2 + offset + (lineHeight - 2) / 2;
      Line(window.x1 + 2, lineY, window.x2 - 2, lineY);
    } else {
      // The text is indented by margin dash widths, matching the extra width given in
      // pullDownSize.
      drawText(window.x1 + 2 + dash * menu.margin, window.y1 + 2 + offset, item->text);
    }
    offset += step;
  }
  drawingSettings().textDimmed = false;
}

void swapHighlight(Window& window, ClickArea* newArea, ClickArea* oldArea) {
  // invertWindowRect needs the pointer hidden. The old area is inverted before the new one, so it
  // is restored first.
  hidePointer();
  if (oldArea != nullptr) {
    invertWindowRect(window, areaOnScreen(window, *oldArea));
  }
  if (newArea != nullptr) {
    invertWindowRect(window, areaOnScreen(window, *newArea));
  }
  showPointer();
}

}  // namespace tolva

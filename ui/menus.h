#pragma once
// Pull-down menus. A menu bar across the top of the screen is the bottom window of the stack;
// each title on it is a hover click area whose handler opens the title's pull-down below it and
// tracks the pointer until the menu closes. Resting the pointer on a title opens its menu, moving
// along the bar to another title switches menus, and a left press on an enabled item closes the
// menu and, once the button is released, runs the item's handler. The right button drags an open
// pull-down.
//
// Menus and items are built once at start-up and addressed by 1-based numbers: menus in order of
// creation, items in order of addition within their menu, separators included. Enabling,
// disabling and checking take effect the next time the menu opens.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "screen/bitmap_font.h"
#include "ui/click_areas.h"
#include "ui/window_stack.h"

namespace tolva {

inline constexpr std::size_t MenuItemTextLimit = 40;
// The first character of an item that can be checked: the check mark glyph when on, a space when
// off. Such items begin with a space that holds the mark's place.
inline constexpr char CheckMarkCharacter = 30;

struct MenuItem {
  std::unique_ptr<MenuItem> next;
  std::string text;  // at most 40 characters; a text that begins with "-" makes a separator
  bool enabled = true;
  int colour = 0;  // 0 (black) when enabled, 7 (grey) when disabled
  // Runs once the pull-down has left the screen and the button is released. It receives the
  // pull-down's window (off the stack, its corner where the menu was) and the item's area, whose
  // id is the item number; returning 0 leaves the menu's title highlighted.
  ClickHandler handler = nullptr;
};

struct Menu {
  std::unique_ptr<Menu> next;
  std::uint16_t itemCount = 0;  // separators included
  std::uint16_t textWidth = 0;  // of the widest item text, in the menu's font
  // Side margin of the pull-down in widths of "-": the length of the text of the last separator
  // added, 0 without separators.
  std::uint16_t margin = 0;
  const BitmapFont* font = nullptr;  // of the items and of the pull-down's measures
  std::unique_ptr<MenuItem> firstItem;
  MenuItem* lastItem = nullptr;
};

// Appends an empty menu to the menu list.
Menu& createMenu(const BitmapFont& font);
// Appends an item. The width is measured on the whole text, which the item keeps cut to 40
// characters.
MenuItem& addMenuItem(Menu& menu, std::string_view text, bool enabled, ClickHandler handler);
// Menu and item numbers count from 1 (0 is taken as 1); none when either runs out.
Menu* findMenu(int menuNumber);
MenuItem* findMenuItem(int menuNumber, int itemNumber);
// A missing item is ignored.
void setMenuItemCheck(int menuNumber, int itemNumber, bool on);
void setMenuItemEnabled(int menuNumber, int itemNumber, bool on);
// Drops every menu, for a program that builds its menu set afresh.
void clearMenus();

// Opens and draws the bar window (x1, y1)-(x2, y1 + line height + 1) in the current font: white
// with a black underline. Returns the bar, which is then the top window.
Window& drawMenuBar(int x1, int y1, int x2);
// Adds a title after the bar's last one (the bar must be the top window), drawn in the current
// font, whose pull-down hangs below it.
ClickArea& addMenuTitle(std::string_view text, Menu& menu);

// The handler of every menu title: places the pull-down (below or above the title, left or right
// edges aligned, else at (0, 0)) and tracks it until it closes. Always returns 1.
std::uint16_t openMenuHandler(Window& window, ClickArea& area);
// Opens the pull-down of `menu` at (x, y) under title `title` of `bar` and runs it until it
// closes. The title is shown inverted meanwhile and afterwards too when the chosen item's
// handler returned 0.
void trackMenu(Window& bar, ClickArea& title, int x, int y, Menu& menu);
// Opens and draws the pull-down window at (x, y); it is then the top window.
Window& openMenuBox(int x, int y, Menu& menu);
// Draws the items into the opened pull-down and gives each a click area whose id is the item
// number: dotted separators, grey dimmed text for disabled items.
void drawMenuItems(Menu& menu, Window& window);
// Inverts the old area's rectangle, then the new one's (either may be none), covered or not.
void swapHighlight(Window& window, ClickArea* newArea, ClickArea* oldArea);

}  // namespace tolva

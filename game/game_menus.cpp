/*
 * Builds the game's four menus from one table. Each menu number collects its rows in table order,
 * so an item's number is its place among its menu's rows, separators included, counting from 1. A
 * deal and the end of a hand then switch groups of those items on or off through (menu, item)
 * pairs.
 */
#include "game/game_menus.h"

#include <array>
#include <string_view>
#include <utility>

#include "game/option_handlers.h"
#include "game/score_sheet.h"
#include "help/help_book.h"
#include "screen/bitmap_font.h"
#include "ui/menus.h"

namespace tolva {

namespace {

struct MenuEntry {
  int menu;
  std::string_view text;
  ClickHandler handler;  // none for a separator
};

// Row order fixes the item numbers: moving a row shifts what game_menus.h and DealtItems refer to.
// For example, Sound On is the fifth Options row, matching SoundItem 5.
constexpr std::array<MenuEntry, 16> MenuTable = {{
    {InfoMenu, "TolvaKeruan Info...", showInfoHandler},
    {InfoMenu, "--", nullptr},
    {InfoMenu, "How to Play TolvaKeruan  ", openHelp},
    {GameMenu, "Re-Deal New Hand", dealHandHandler},
    {GameMenu, "Start New Game", newGameHandler},
    {GameMenu, "--", nullptr},
    {GameMenu, "Enter PCUSER Player Name", enterNameHandler},
    {GameMenu, "--", nullptr},
    {GameMenu, "Quit", quitHandler},
    {OptionsMenu, "  Autoplay (Fast Demonstration Play) ", autoplayHandler},
    {OptionsMenu, "  Reverse roles with Computer", reverseRolesHandler},
    {OptionsMenu, "  Show opponent cards", optionSwitchHandler},
    {OptionsMenu, "-", nullptr},
    {OptionsMenu, "  Sound On", optionSwitchHandler},
    {OptionsMenu, "  Card Selection PopOut On", optionSwitchHandler},
    {StrategyMenu, "  View cards remaining...  ", viewRemainingHandler},
}};

constexpr std::array<std::string_view, 4> MenuTitles = {" TolvaKeruan  ", " Game  ", " Options  ",
                                                        " Strategy  "};

// The items a deal enables, as (menu, item).
constexpr std::array<std::pair<int, int>, 7> DealtItems = {{
    {InfoMenu, 1},
    {GameMenu, 1},
    {GameMenu, 2},
    {OptionsMenu, AutoplayItem},
    {OptionsMenu, ReverseRolesItem},
    {OptionsMenu, ShowOpponentCardsItem},
    {StrategyMenu, 1},
}};

}  // namespace

void buildGameMenus() {
  clearMenus();
  for (int number = 1; number <= static_cast<int>(MenuTitles.size()); ++number) {
    Menu& menu = createMenu(BlackletterFont);
    for (const MenuEntry& entry : MenuTable) {
      if (entry.menu == number) {
        addMenuItem(menu, entry.text, entry.handler != nullptr, entry.handler);
      }
    }
  }
  setMenuItemCheck(OptionsMenu, SoundItem, true);
  setMenuItemCheck(OptionsMenu, PopOutItem, true);
}

void addGameMenuTitles() {
  for (int number = 1; number <= static_cast<int>(MenuTitles.size()); ++number) {
    // MenuTitles is 0-based while menu numbers start at 1, hence number - 1. The result of
    // findMenu is dereferenced directly, so buildGameMenus must already have created menu
    // `number`.
    addMenuTitle(MenuTitles[static_cast<std::size_t>(number - 1)], *findMenu(number));
  }
}

void setGameMenusEnabled(bool on) {
  for (const auto& [menu, item] : DealtItems) {
    setMenuItemEnabled(menu, item, on);
  }
}

void setHandOptionsEnabled(bool on) {
  // A subset of DealtItems; the Info, Game and Strategy items are left as they are.
  for (int item : {AutoplayItem, ReverseRolesItem, ShowOpponentCardsItem}) {
    setMenuItemEnabled(OptionsMenu, item, on);
  }
}

}  // namespace tolva

#pragma once
// The four pull-down menus of the game, their items and handlers, and the titles on the bar.

namespace tolva {

// Menu and item numbers of the items the game switches.
inline constexpr int InfoMenu = 1;
inline constexpr int GameMenu = 2;
inline constexpr int OptionsMenu = 3;
inline constexpr int StrategyMenu = 4;

inline constexpr int AutoplayItem = 1;
inline constexpr int ReverseRolesItem = 2;
inline constexpr int ShowOpponentCardsItem = 3;
inline constexpr int SoundItem = 5;
inline constexpr int PopOutItem = 6;

// Creates the four menus with every item, the sound and pop-out items checked.
void buildGameMenus();
// Adds the four titles to the menu bar, which must be the top window.
void addGameMenuTitles();
// The items that only make sense once a hand is dealt: Info, re-deal, new game, autoplay,
// reverse roles, show opponent cards and the view of the cards remaining.
void setGameMenusEnabled(bool on);
// Autoplay, reverse roles and show opponent cards, which a finished hand switches off.
void setHandOptionsEnabled(bool on);

}  // namespace tolva

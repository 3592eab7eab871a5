#pragma once
// The handlers of the Info, name, Quit, Options and Strategy items, and of the table's reverse
// button. Each receives the pull-down's window (or the button's) and the chosen area.

#include <cstdint>

#include "engine/state.h"
#include "ui/click_areas.h"

namespace tolva {

// The title box, until its OK button is clicked.
std::uint16_t showInfoHandler(Window& window, ClickArea& area);
// The name dialog for userSeat; a dealt table shows the new name at once.
std::uint16_t enterNameHandler(Window& window, ClickArea& area);
// The closing screen; its OK ends the program.
std::uint16_t quitHandler(Window& window, ClickArea& area);
// The notice, then, after its OK, the demonstration until the user stops it.
std::uint16_t autoplayHandler(Window& window, ClickArea& area);
std::uint16_t reverseRolesHandler(Window& window, ClickArea& area);
// "Reverse roles with Computer": the seats change hands, the table follows when `onScreen`, and
// the computer plays the turn of the seat it takes.
void reverseRoles(GameState& state, bool onScreen);
// "Show opponent cards": the computer's hand turns over, on the table too when `onScreen`.
void switchOpponentCards(GameState& state, bool onScreen);
// "Show opponent cards", "Sound On" and "Card Selection PopOut On", told apart by the item.
std::uint16_t optionSwitchHandler(Window& window, ClickArea& area);
// The view of the cards remaining, at the pull-down's corner, until its OK is clicked.
std::uint16_t viewRemainingHandler(Window& window, ClickArea& area);

}  // namespace tolva

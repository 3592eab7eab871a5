#pragma once
// The closing screen of the Quit command: the screen tiled with card backs, the game's name in a
// box over them, and an OK button after which the program ends.

#include <string_view>

namespace tolva {

// The line the program prints as it ends through Quit.
inline constexpr std::string_view ClosingMessage = "Thanks for playing Tolva Keruan.";

// Shows the closing screen until its OK is clicked, then ends the program with status 0.
[[noreturn]] void showQuitScreen();

}  // namespace tolva

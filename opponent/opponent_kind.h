#pragma once
// The computer players a game can seat: the classic rules, the Expert, and the erratic player
// (the classic rules with a random move one time in five, for tournaments).

#include <optional>
#include <string_view>

#include "engine/state.h"

namespace tolva {

enum class OpponentKind : std::uint8_t { Classic, Expert, Erratic };

// "classic", "expert" or "erratic", as the command line writes them.
std::string_view opponentName(OpponentKind kind);
std::optional<OpponentKind> opponentNamed(std::string_view name);

// The decision of that player, for `GameState::chooseCard`.
ChooseCardFunction chooseCardOf(OpponentKind kind);

}  // namespace tolva

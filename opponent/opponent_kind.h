#pragma once
// The two computer players a game can seat: the classic rules and the Expert.

#include <optional>
#include <string_view>

#include "engine/state.h"

namespace tolva {

enum class OpponentKind : std::uint8_t { Classic, Expert };

// "classic" or "expert", as the command line writes them.
std::string_view opponentName(OpponentKind kind);
std::optional<OpponentKind> opponentNamed(std::string_view name);

// The decision of that player, for `GameState::chooseCard`.
ChooseCardFunction chooseCardOf(OpponentKind kind);

}  // namespace tolva

#include "opponent/opponent_kind.h"

#include "opponent/choose_card.h"
#include "opponent/expert.h"

namespace tolva {

std::string_view opponentName(OpponentKind kind) {
  return kind == OpponentKind::Expert ? "expert" : "classic";
}

std::optional<OpponentKind> opponentNamed(std::string_view name) {
  for (OpponentKind kind : {OpponentKind::Classic, OpponentKind::Expert}) {
    if (name == opponentName(kind)) {
      return kind;
    }
  }
  return std::nullopt;
}

ChooseCardFunction chooseCardOf(OpponentKind kind) {
  return kind == OpponentKind::Expert ? expertChooseCard : chooseCard;
}

}  // namespace tolva

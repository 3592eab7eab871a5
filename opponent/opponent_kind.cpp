/*
 * Maps each opponent kind to its command-line name and to its card-choosing function; the name
 * lookup tries the three kinds in turn, so it accepts exactly the three names that opponentName
 * returns.
 */
#include "opponent/opponent_kind.h"

#include "opponent/choose_card.h"
#include "opponent/erratic.h"
#include "opponent/expert.h"

namespace tolva {

std::string_view opponentName(OpponentKind kind) {
  switch (kind) {
    case OpponentKind::Expert:
      return "expert";
    case OpponentKind::Erratic:
      return "erratic";
    case OpponentKind::Classic:
      // Classic, and any value outside the enum, falls out of the switch to the classic answer.
      break;
  }
  return "classic";
}

std::optional<OpponentKind> opponentNamed(std::string_view name) {
  for (OpponentKind kind : {OpponentKind::Classic, OpponentKind::Expert, OpponentKind::Erratic}) {
    if (name == opponentName(kind)) {
      return kind;
    }
  }
  return std::nullopt;
}

ChooseCardFunction chooseCardOf(OpponentKind kind) {
  switch (kind) {
    case OpponentKind::Expert:
      return expertChooseCard;
    case OpponentKind::Erratic:
      return erraticChooseCard;
    case OpponentKind::Classic:
      // Classic, and any unlisted value, gets the classic rules.
      break;
  }
  return chooseCard;
}

}  // namespace tolva

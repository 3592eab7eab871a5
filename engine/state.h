#pragma once
// The record of one seat (`PlayerState`) and the whole state of a game (`GameState`).
//
// The program keeps these as globals; here they live in one plain struct passed by reference, so
// that tests and simulations can run many games side by side. The table screen's window handles
// are not part of `PlayerState`: the screen keeps them in a display structure of its own, found
// through `SeatId`.

#include <cstdint>
#include <string>

#include "engine/cards.h"
#include "engine/move_log.h"

namespace tolva {

class TableEvents;
struct GameState;
struct PlayerState;

// The outcome of one play.
enum class PlayResult : std::uint8_t {
  Continue = 0,
  ExtraTurn = 1,
  TripCompleted = 2,
  Blocked = 3
};

// The result's name as transcripts write it: "Continue", "ExtraTurn", ...
constexpr const char* resultName(PlayResult r) {
  switch (r) {
    case PlayResult::Continue:
      return "Continue";
    case PlayResult::ExtraTurn:
      return "ExtraTurn";
    case PlayResult::TripCompleted:
      return "TripCompleted";
    case PlayResult::Blocked:
      return "Blocked";
  }
  return "?";
}

// The results that end a hand.
constexpr bool endsHand(PlayResult r) {
  return r == PlayResult::TripCompleted || r == PlayResult::Blocked;
}

// The computer opponent's answer: a 1-based hand position and a discard flag.
struct CardChoice {
  std::uint16_t position = 1;
  bool discard = false;
  friend bool operator==(const CardChoice&, const CardChoice&) = default;
};

// The decision the turn engine asks for on a computer-controlled move: `chooseCard` of
// opponent/choose_card.h. A hook, because the engine library lies below the opponent's.
using ChooseCardFunction = CardChoice (*)(const GameState& state, PlayerState& me,
                                          const PlayerState& opponent);

struct PlayerState {
  std::string name;
  CardString hand;
  CardString battlePile;
  CardString speedPile;
  CardString distancePile;
  CardString safetyPile;
  CardString playableCards;  // scratch of the computer opponent
  std::int16_t twoHundredsPlayed = 0;
  std::int16_t mileage = 0;
  std::int16_t coupFourrePoints = 0;
  bool hazardPending = false;
  CardCode pendingHazard = CardCode::OutOfGas;
  bool rightOfWayPlayed = false;
  bool holdBack = false;  // scratch of the computer opponent
  std::int16_t total = 0;
  bool stuck = false;
  bool humanControlled = false;
  bool faceUp = false;
};

// Which of the two seats; notifications name seats this way.
enum class SeatId : std::uint8_t { User, Computer };

struct GameState {
  PlayerState userSeat;      // "PCUSER", human-controlled and face up at program start
  PlayerState computerSeat;  // "HAL2001"
  CardString drawPile;
  bool rolesReversed = false;
  bool soundOn = true;
  bool popOutOn = true;
  bool tableDealt = false;
  std::uint32_t randomSeed = 0;
  CardTable cardTable = initialCardTable;  // `picture` and `unseenCount` vary; the rest is fixed
  MoveLog handMoves;                       // the plays and discards of the hand so far

  // Where the notifications and sound cues go; never null (a null implementation by default).
  TableEvents* events;
  // The computer player's decision; must be set before `computerTurn` runs (or a deal with roles
  // reversed).
  ChooseCardFunction chooseCard = nullptr;

  GameState();  // the state at program start, `randomSeed` 0
  PlayerState& seat(SeatId id) { return id == SeatId::User ? userSeat : computerSeat; }
  const PlayerState& seat(SeatId id) const { return id == SeatId::User ? userSeat : computerSeat; }
  SeatId idOf(const PlayerState& player) const {
    return &player == &userSeat ? SeatId::User : SeatId::Computer;
  }
  int unseen(CardCode code) const { return cardTable[index(code)].unseenCount; }
};

// Clears the per-hand fields of one seat: hand and piles emptied, twoHundredsPlayed, mileage and
// coupFourrePoints 0, hazardPending, rightOfWayPlayed and stuck cleared.
void resetForHand(PlayerState& seat);

}  // namespace tolva

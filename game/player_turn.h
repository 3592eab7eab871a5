#pragma once
// The human's turn: pointing at a card of the human-controlled hand selects it (and pops it out),
// a left click plays it if the rules allow, a right click discards it, and the computer answers
// at once. Also the computer's visible card, the hint button and the end of a hand.

#include <cstdint>

#include "engine/state.h"
#include "ui/click_areas.h"

namespace tolva {

// Hover handler of every card of the human-controlled hand.
std::uint16_t handCardHandler(Window& window, ClickArea& area);
// The selection loop for card window `card` of `player`'s hand.
void selectHandCard(Window& card, PlayerState& player, PlayerState& opponent);

// Handler of the hint button.
std::uint16_t hintHandler(Window& window, ClickArea& area);
// Puts the pointer on the card the computer would choose for `player`.
void showHint(PlayerState& player, PlayerState& opponent);

// The human's play or discard of hand position `position`, then the computer's reply.
PlayResult playHumanCard(GameState& state, bool discard, int position);
// The computer's turn for the seat it controls; then, while the human's hand is empty, the
// human's passes and the computer's further turns.
PlayResult computerReply(GameState& state);

// The computer's chosen card slides out toward the middle of the table and shows its face.
void showComputerCard(const GameState& state, SeatId seat, int position, CardCode card);
// The whole distance pile of the seat that completed the trip comes to the front.
void showTripCompleted(SeatId seat);
// No hand card or table button reacts any more; the score sheet opens.
void showHandOver(GameState& state);

}  // namespace tolva

#pragma once
// The turn engine. Starts games and hands, shuffles and deals, draws, applies plays and
// discards, recognises the coup fourre and the extra turn, and decides when a hand is over. It
// tells the table screen and the sound module what happens through `state.events`.
//
// A seat whose turn comes with an empty hand (possible only once the draw pile is empty) passes:
// `passTurn`. `computerTurn` does so by itself; the game screen calls `passTurn` for the human's
// seat when its turn comes with no card to click.

#include "engine/state.h"

namespace tolva {

// Both totals 0, `tableDealt` set, then `dealHand`.
void startNewGame(GameState& state);

// Starts a hand, keeping the totals, with `handMoves` empty. With roles reversed the computer plays
// `userSeat`'s first turn at once (through `state.chooseCard`).
void dealHand(GameState& state);

// Builds the full deck in code order, resets the unseen counts, and shuffles it into `drawPile`
// in 5 to 14 passes.
void shuffleDeck(GameState& state);

// Moves the first card of `drawPile` to the end of `seat.hand`; nothing when the pile is empty.
void drawCard(GameState& state, PlayerState& seat);

// Applies one play or discard of `player.hand[position]`. For a play the caller has made sure
// that `canPlayCard(position, player, opponent)` holds.
PlayResult applyPlay(GameState& state, bool discard, int position, PlayerState& player,
                     PlayerState& opponent);

// `applyPlay`, then the end of the hand or the next draw. Every play and discard goes through it,
// and is added to `state.handMoves`.
PlayResult completePlay(GameState& state, bool discard, int position, PlayerState& player,
                        PlayerState& opponent);

// The turn of a seat whose hand is empty: it sets its own `stuck` and passes. `Blocked` (and the
// end of the hand) when the other seat's `stuck` is set too, `Continue` otherwise; nothing is
// drawn.
PlayResult passTurn(GameState& state, PlayerState& seat, PlayerState& opponent);

// The turn of the computer-controlled `seat`, extra turns included: `state.chooseCard` names each
// move, `completePlay` carries it out; an empty hand passes.
PlayResult computerTurn(GameState& state, PlayerState& seat, PlayerState& opponent);

}  // namespace tolva

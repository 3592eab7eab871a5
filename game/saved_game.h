#pragma once
// The game in progress, kept between runs: written after every completed move (the program is
// then at rest, so a crash or a closed window loses at most the move being made), offered again
// by the title box's OK at the next start, and dropped by Quit. What is kept is the table with
// the record of its hand (saved_game_format.h); the resumed table is the record played again
// (saved_game_replay.h), so it looks exactly as it did.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/state.h"
#include "game/hand_record.h"
#include "game/saved_game_format.h"
#include "opponent/opponent_kind.h"
#include "platform/saved_game_store.h"
#include "ui/click_areas.h"

namespace tolva {

struct GameSaving {
  std::unique_ptr<SavedGameStore> store;  // none with --no-save, or once Quit dropped the game
  std::optional<SavedGame> waiting;       // found at start; the title box's OK resumes it
  HandRecord hand;                        // the hand on the table, dealt and played so far
  OpponentKind opponent = OpponentKind::Classic;
  std::vector<std::uint8_t> written;  // the bytes kept last
  bool replaying = false;             // the moves being replayed are in the record already
  bool failed = false;                // a write failed: the run goes on unsaved
};

// At start: the store of this run (none when `enabled` is false) and the game it keeps, when that
// can be trusted. A game that cannot be trusted is said in one line and set aside, never deleted.
void openSavedGames(bool enabled, OpponentKind opponent);
// A saved game waits for the title box's OK.
bool savedGameWaiting();
// The title box's OK with a saved game waiting: the table exactly as it stood, then play goes on.
std::uint16_t resumeGameHandler(Window& window, ClickArea& area);

// The turn engine deals a hand from `state`: its record starts afresh.
void recordHandStart(const GameState& state);
// A decision of the hand on the table, in the order it is taken.
void recordGameMove(const Move& move);

// Keeps the game when it changed since it was kept last; called whenever the program is at rest
// after a move. A failed write is said once, and the game goes on unsaved.
void keepGame();
// Quit: no game is kept, and nothing more is written.
void dropGame();

}  // namespace tolva

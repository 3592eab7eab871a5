/*
 * Keeps the game in progress in the store and lays it out again at the next start. At start the
 * stored bytes are decoded and checked by replaying them. The title box's OK rebuilds the table
 * from that replay. While play goes on, the engine's hand starts and moves build one hand record,
 * which keepGame encodes and writes whenever the bytes differ from those written last. All of this
 * shares the GameSaving held by the game screens: `replaying` stops a resumed hand's moves from
 * being recorded twice, and `failed` stops every write after the first error.
 */
#include "game/saved_game.h"

#include <utility>
#include <variant>

#include "game/current_game.h"
#include "game/game_menus.h"
#include "game/game_screens.h"
#include "game/saved_game_replay.h"
#include "platform/platform.h"
#include "screen/pointer.h"
#include "ui/menus.h"

namespace tolva {

namespace {

GameSaving& saving() {
  return gameScreens().saving;
}

// The saved game, or none: a game that cannot be trusted is set aside with one line said.
std::optional<SavedGame> readSavedGame(SavedGameStore& store) {
  // A read that yields nothing ends here without a word; only bytes that fail decoding or replay
  // are set aside.
  const auto bytes = store.read(MaxSavedGameSize);
  if (!bytes) {
    return std::nullopt;
  }
  auto decoded = decodeSavedGame(*bytes);
  if (auto* saved = std::get_if<SavedGame>(&decoded); saved != nullptr) {
    if (replaysToSavedTable(*saved)) {
      return std::move(*saved);
    }
    // A game whose replay disagrees with its table becomes a complaint string, so both kinds of
    // failure reach the one message below.
    decoded = std::string("damaged: its moves do not lead to its table");
  }
  const std::string where = store.where();
  const std::string aside = store.setAside();
  store.tell("tolva: the saved game in " + where + " cannot be trusted (" +
             std::get<std::string>(decoded) + "); it is kept as " + aside +
             " and a new game starts");
  return std::nullopt;
}

// The names, the options and the computer player of the saved game, before its table is laid.
void adoptSettings(GameState& state, const SavedGame& saved) {
  state.userSeat.name = saved.table.userSeat.name;
  state.computerSeat.name = saved.table.computerSeat.name;
  state.soundOn = saved.table.soundOn;
  state.popOutOn = saved.table.popOutOn;
  state.chooseCard = chooseCardOf(saved.opponent);
  saving().opponent = saved.opponent;
}

// The record played again on the table, silently and without pauses; the sound comes back after.
void replayOnTable(GameState& state, const HandRecord& hand) {
  const bool soundOn = state.soundOn;
  state.soundOn = false;
  saving().replaying = true;
  {
    // Delays return to normal when this scope ends, before the replaying flag drops and the sound
    // setting comes back.
    const InstantDelays instant;
    replayHand(state, hand, true);
  }
  saving().replaying = false;
  state.soundOn = soundOn;
}

// What the record cannot tell: the computer player's scratch fields, a hazard no longer pending,
// the random state its decisions left.
void restoreUnrecorded(GameState& state, const GameState& saved) {
  state.randomSeed = saved.randomSeed;
  for (SeatId seat : {SeatId::User, SeatId::Computer}) {
    PlayerState& now = state.seat(seat);
    now.playableCards = saved.seat(seat).playableCards;
    now.holdBack = saved.seat(seat).holdBack;
    now.pendingHazard = saved.seat(seat).pendingHazard;
  }
}

void checkOptionItems(GameState& state) {
  setMenuItemCheck(OptionsMenu, ReverseRolesItem, state.rolesReversed);
  setMenuItemCheck(OptionsMenu, ShowOpponentCardsItem, computerControlledSeat(state).faceUp);
  setMenuItemCheck(OptionsMenu, SoundItem, state.soundOn);
  setMenuItemCheck(OptionsMenu, PopOutItem, state.popOutOn);
}

}  // namespace

void openSavedGames(bool enabled, OpponentKind opponent) {
  GameSaving& s = saving();
  s.opponent = opponent;
  s.store = enabled ? openSavedGameStore() : nullptr;
  if (s.store != nullptr) {
    s.waiting = readSavedGame(*s.store);
  }
}

bool savedGameWaiting() {
  return saving().waiting.has_value();
}

std::uint16_t resumeGameHandler(Window& /*window*/, ClickArea& /*area*/) {
  const PointerHidden hidden;
  // The waiting game is taken and emptied at once, so savedGameWaiting turns false. Settings come
  // before the replay so its computer turns use the saved computer player. The unrecorded fields
  // come after it so they overwrite what the replay left.
  const SavedGame saved = std::move(*saving().waiting);
  saving().waiting.reset();
  GameState& state = currentGame();
  adoptSettings(state, saved);
  replayOnTable(state, saved.hand);
  restoreUnrecorded(state, saved.table);
  // Nothing was recorded during the replay, so the saved record becomes the one that further moves
  // extend.
  saving().hand = saved.hand;
  checkOptionItems(state);
  return 1;
}

void recordHandStart(const GameState& state) {
  // Skipped during a replay; resumeGameHandler sets the record itself afterwards.
  if (!saving().replaying) {
    saving().hand = {handStartOf(state), {}};
  }
}

void recordGameMove(const Move& move) {
  if (!saving().replaying) {
    recordMove(saving().hand, move);
  }
}

void keepGame() {
  GameSaving& s = saving();
  const GameState& state = currentGame();
  // Nothing is written without a store, after a failed write, before the first deal, or once the
  // record holds more moves than readRecord accepts.
  if (s.store == nullptr || s.failed || !state.tableDealt ||
      s.hand.moves.size() > MaxRecordedMoves) {
    return;
  }
  std::vector<std::uint8_t> bytes = encodeSavedGame(s.opponent, state, s.hand);
  // Identical bytes are not written again, so a call at rest without a new move costs only the
  // encoding.
  if (bytes == s.written) {
    return;
  }
  std::string why;
  if (!s.store->write(bytes, why)) {
    // Set before telling, so the message is said once and later calls return at the check above.
    s.failed = true;
    s.store->tell("tolva: the game cannot be saved in " + s.store->where() + " (" + why +
                  "); it goes on unsaved");
    return;
  }
  s.written = std::move(bytes);
}

void dropGame() {
  GameSaving& s = saving();
  if (s.store != nullptr) {
    s.store->remove();
    // With the store gone, keepGame returns at once, so nothing more is written after Quit.
    s.store.reset();
  }
}

}  // namespace tolva

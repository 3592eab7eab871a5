#pragma once
// The saved game's bytes (docs/saved-game.md): a header with the format's name, its version, the
// payload's length and checksum, then the payload: the computer player, the options, the random
// state, both seats, the draw pile, and the hand's record. Reading checks every field and the
// table's consistency; it never trusts a file it cannot check.

#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "engine/state.h"
#include "game/hand_record.h"
#include "opponent/opponent_kind.h"

namespace tolva {

inline constexpr std::uint16_t SavedGameVersion = 1;
// Far above the largest game: two seats, a full draw pile and a full record fit in 2500 bytes.
inline constexpr std::size_t MaxSavedGameSize = 4096;
inline constexpr std::size_t SavedGameHeaderSize = 18;
// The longest name a seat can have.
inline constexpr std::size_t MaxSeatName = 7;

struct SavedGame {
  OpponentKind opponent = OpponentKind::Classic;
  // The seats, the draw pile, the options and the random state; `unseenCount` follows from the
  // cards still in the draw pile and the hands.
  GameState table;
  HandRecord hand;
};

// The bytes of the game `table` being played against `opponent`, with the record of its hand.
std::vector<std::uint8_t> encodeSavedGame(OpponentKind opponent, const GameState& table,
                                          const HandRecord& hand);

// The saved game in `bytes`, or, when it cannot be trusted, what is wrong with it ("truncated",
// "not a saved game", "from a newer version", "damaged: ...").
std::variant<SavedGame, std::string> decodeSavedGame(std::span<const std::uint8_t> bytes);

// The CRC-32 (IEEE 802.3, as zlib computes it) of `bytes`.
std::uint32_t crc32Of(std::span<const std::uint8_t> bytes);

}  // namespace tolva

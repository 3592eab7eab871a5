#pragma once
// Mixing a position's parts into one 64-bit hash: the seed of the Expert's worlds and the erratic
// player's dice both come from what they hash, never from the game's random stream.

#include <cstdint>

#include "engine/state.h"

namespace tolva {

inline std::uint64_t mixHash(std::uint64_t hash, std::uint64_t value) {
  hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
  return hash;
}

// A pile or hand: its length, then each card.
inline std::uint64_t mixCards(std::uint64_t hash, const CardString& cards) {
  hash = mixHash(hash, static_cast<std::uint64_t>(cards.length()));
  for (CardCode card : cards) {
    hash = mixHash(hash, static_cast<std::uint64_t>(index(card)));
  }
  return hash;
}

}  // namespace tolva

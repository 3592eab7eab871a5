#pragma once
// The game's only random source, a 32-bit linear congruential generator.

#include <cstdint>

#include "engine/state.h"

namespace tolva {

// Sets `randomSeed` from the time of day: low 16 bits hour x 256 + minute, high 16 bits
// second x 256 + hundredths of a second.
void seedRandom(GameState& state);

// Advances the state (state x 134775813 + 1, modulo 2^32) and returns (state >> 16) mod n; 0 when
// n is 0. The first form works on a bare state word.
constexpr int randomBelow(std::uint32_t& seed, std::uint16_t n) {
  seed = seed * 134775813u + 1u;
  return n == 0 ? 0 : static_cast<int>((seed >> 16) % n);
}

inline int randomBelow(GameState& state, std::uint16_t n) {
  return randomBelow(state.randomSeed, n);
}

}  // namespace tolva

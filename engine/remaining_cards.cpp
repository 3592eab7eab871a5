/*
 * Builds, by constexpr loops over all 256 byte values, the two lookup tables that
 * RemainingCards::take uses to find the set bit of a given rank in a byte and to count a byte's
 * set bits.
 */
#include "engine/remaining_cards.h"

namespace tolva {
namespace {

constexpr std::array<std::array<std::uint8_t, 8>, 256> makeSelectInByte() {
  std::array<std::array<std::uint8_t, 8>, 256> table{};
  for (int v = 0; v < 256; ++v) {
    int rank = 0;
    for (int bit = 0; bit < 8; ++bit) {
      if ((v >> bit) & 1) {
        // For v = 22 (bits 1, 2 and 4 set) the row becomes 1, 2, 4, and ranks 3 to 7 stay 0.
        table[v][rank++] = static_cast<std::uint8_t>(bit);
      }
    }
  }
  return table;
}

constexpr std::array<std::uint8_t, 256> makeBitsInByte() {
  std::array<std::uint8_t, 256> table{};
  for (int v = 0; v < 256; ++v) {
    for (int bit = 0; bit < 8; ++bit) {
      table[v] = static_cast<std::uint8_t>(table[v] + ((v >> bit) & 1));
    }
  }
  return table;
}

}  // namespace

const std::array<std::array<std::uint8_t, 8>, 256> RemainingCards::selectInByte =
    makeSelectInByte();
const std::array<std::uint8_t, 256> RemainingCards::bitsInByte = makeBitsInByte();

}  // namespace tolva

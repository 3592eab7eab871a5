#include "engine/remaining_cards.h"

#include <algorithm>

namespace tolva {
namespace {

constexpr std::array<std::array<std::uint8_t, 8>, 256> makeSelectInByte() {
  std::array<std::array<std::uint8_t, 8>, 256> table{};
  for (int v = 0; v < 256; ++v) {
    int rank = 0;
    for (int bit = 0; bit < 8; ++bit) {
      if ((v >> bit) & 1) {
        table[v][rank++] = static_cast<std::uint8_t>(bit);
      }
    }
  }
  return table;
}

}  // namespace

const std::array<std::array<std::uint8_t, 8>, 256> RemainingCards::selectInByte =
    makeSelectInByte();

RemainingCards::RemainingCards(const CardString& pile) : pile_(pile), length_(pile.length()) {
  assert(length_ <= capacity);
  low_.fill(std::min(length_, 64));
  high_.fill(std::max(length_ - 64, 0));
}

void RemainingCards::Word::fill(int bits) {
  present = bits == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
  running = 0;
  for (int byte = 0; byte < 8; ++byte) {
    running |= static_cast<std::uint64_t>(std::clamp(bits, 0, 8 * byte + 8)) << (8 * byte);
  }
}

}  // namespace tolva

#pragma once
// The cards of a pile that have not been taken yet, in pile order, taken one at a time from any
// position. Taking a card only marks it as taken, so no card moves: the shuffle takes every card
// of the 101-card deck from a random position, 5 to 14 times a deal.

#include <array>
#include <cassert>
#include <cstdint>

#include "engine/cards.h"

namespace tolva {

class RemainingCards {
 public:
  static constexpr int capacity = 128;

  // `pile` holds at most `capacity` cards.
  explicit RemainingCards(const CardString& pile);

  int length() const { return length_; }
  bool empty() const { return length_ == 0; }
  // Takes the card at `position` (1 to `length()`) among the cards not yet taken; the cards
  // behind it count one position lower from then on.
  CardCode take(int position);

 private:
  static constexpr std::uint64_t ones = 0x0101010101010101;
  static constexpr std::uint64_t highs = 0x8080808080808080;

  // 64 pile positions: bit k of `present` is set while the word's position k is there; byte b of
  // `running` counts the set bits of bytes 0 to b, so byte 7 is the word's count.
  struct Word {
    std::uint64_t present = 0;
    std::uint64_t running = 0;
    int count() const { return static_cast<int>(running >> 56); }
    void fill(int bits);
  };
  // selectInByte[v][k]: the index of the set bit of rank k (0-based, lowest first) of byte v.
  static const std::array<std::array<std::uint8_t, 8>, 256> selectInByte;

  CardString pile_;
  Word low_;   // pile positions 1 to 64
  Word high_;  // pile positions 65 to 128
  int length_ = 0;
};

// Inline, and without a branch on where the position lies (it is random, so a branch would be
// mispredicted half the time): the shuffle calls it once for every card of every pass, and each
// call waits for the one before.
inline CardCode RemainingCards::take(int position) {
  assert(position >= 1 && position <= length_);
  const int lowCount = low_.count();
  const bool inHigh = position > lowCount;
  const std::uint64_t high = ~std::uint64_t{0} * inHigh;  // all ones for the high word
  const int rank = position - 1 - lowCount * inHigh;
  const std::uint64_t present = (low_.present & ~high) | (high_.present & high);
  const std::uint64_t running = (low_.running & ~high) | (high_.running & high);
  // A byte's high bit stays set where its running count is `rank` or less; the number of such
  // bytes is the index of the byte that holds the wanted bit.
  const std::uint64_t atMostRank =
      ((static_cast<std::uint64_t>(rank) * ones | highs) - running) & highs;
  const int shift = 8 * static_cast<int>(((atMostRank >> 7) * ones) >> 56);
  const int before = static_cast<int>(((running << 8) >> shift) & 0xFF);
  const int bit = shift + selectInByte[(present >> shift) & 0xFF][rank - before];
  const std::uint64_t taken = std::uint64_t{1} << bit;
  const std::uint64_t counted = ones << shift;
  low_.present &= ~(taken & ~high);
  high_.present &= ~(taken & high);
  low_.running -= counted & ~high;
  high_.running -= counted & high;
  length_ -= 1;
  return pile_[1 + 64 * inHigh + bit];
}

}  // namespace tolva

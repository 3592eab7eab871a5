#pragma once
// The cards of a pile that have not been taken yet, in pile order, taken one at a time from any
// position. Taking a card only marks it as taken, so no card moves: the shuffle takes every card
// of the 101-card deck from a random position, 5 to 14 times a deal.

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>

#include "engine/cards.h"

namespace tolva {

class RemainingCards {
 public:
  static constexpr int capacity = 128;

  // `pile` holds at most `capacity` cards.
  explicit RemainingCards(const CardString& pile) : pile_(pile), length_(pile.length()) {
    assert(length_ <= capacity);
    int counted = 0;
    for (int block = 0; block < 8; ++block) {
      const int bits = std::clamp(length_ - 16 * block, 0, 16);
      present_[block] = static_cast<std::uint16_t>((1u << bits) - 1);
      counted += bits;
      running_ |= static_cast<std::uint64_t>(counted) << (8 * block);
    }
  }

  int length() const { return length_; }
  bool empty() const { return length_ == 0; }
  // Takes the card at `position` (1 to `length()`) among the cards not yet taken; the cards
  // behind it count one position lower from then on.
  CardCode take(int position);

 private:
  static constexpr std::uint64_t ones = 0x0101010101010101;
  static constexpr std::uint64_t highs = 0x8080808080808080;

  // selectInByte[v][k]: the index of the set bit of rank k (0-based, lowest first) of byte v.
  static const std::array<std::array<std::uint8_t, 8>, 256> selectInByte;
  // bitsInByte[v]: the number of set bits of byte v.
  static const std::array<std::uint8_t, 256> bitsInByte;

  CardString pile_;
  // The pile in 8 blocks of 16 positions: bit k of `present_[b]` is set while pile position
  // 16 b + k + 1 is there.
  std::array<std::uint16_t, 8> present_{};
  // Byte b counts the positions there in blocks 0 to b.
  std::uint64_t running_ = 0;
  int length_ = 0;
};

// Inline, and with one branch-free path wherever the position lies (it is random, so a branch
// would be mispredicted often): the shuffle calls it once for every card of every pass.
inline CardCode RemainingCards::take(int position) {
  assert(position >= 1 && position <= length_);
  const int rank = position - 1;
  // A byte's high bit stays set where its running count is `rank` or less; the number of such
  // bytes is the block that holds the wanted position.
  const std::uint64_t atMostRank =
      ((static_cast<std::uint64_t>(rank) * ones | highs) - running_) & highs;
  const int block = static_cast<int>(((atMostRank >> 7) * ones) >> 56);
  const int shift = 8 * block;
  const int inBlock = rank - static_cast<int>(((running_ << 8) >> shift) & 0xFF);
  const unsigned present = present_[block];
  const int lowCount = bitsInByte[present & 0xFF];
  const int inHigh = inBlock >= lowCount ? 1 : 0;
  const int highShift = 8 * inHigh;
  const int bit =
      highShift + selectInByte[(present >> highShift) & 0xFF][inBlock - lowCount * inHigh];
  present_[block] = static_cast<std::uint16_t>(present & ~(1u << bit));
  running_ -= ones << shift;
  length_ -= 1;
  return pile_[1 + 16 * block + bit];
}

}  // namespace tolva

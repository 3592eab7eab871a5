#pragma once
// The plays and discards of the hand so far, in order, as both seats saw them happen: which seat
// moved, the card, the hand position it left, and whether it was discarded. A computer player
// may read them as a watching player remembers them.

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/cards.h"

namespace tolva {

enum class SeatId : std::uint8_t;

struct SeenMove {
  SeatId seat;
  CardCode card;
  std::uint8_t position;  // 1-based, in the hand as it was before the move
  bool discard;
  friend bool operator==(const SeenMove&, const SeenMove&) = default;
};

class MoveLog {
 public:
  // Every move takes a card out of the 101-card deck for good.
  static constexpr int capacity = deckSize;

  MoveLog() = default;
  // Copies only the moves made: a game state is copied often, mostly early in a hand.
  MoveLog(const MoveLog& other) : length_(other.length_) {
    std::copy(other.moves_.begin(), other.moves_.begin() + length_, moves_.begin());
  }
  MoveLog& operator=(const MoveLog& other) {
    length_ = other.length_;
    std::copy(other.moves_.begin(), other.moves_.begin() + length_, moves_.begin());
    return *this;
  }

  int length() const { return length_; }
  // The moves, 0-based, the first move of the hand first.
  const SeenMove& operator[](int i) const { return moves_[static_cast<std::size_t>(i)]; }
  const SeenMove* begin() const { return moves_.data(); }
  const SeenMove* end() const { return moves_.data() + length_; }

  void clear() { length_ = 0; }
  // Ignores a move past the capacity, which a hand cannot reach.
  void add(const SeenMove& move) {
    if (length_ < capacity) {
      moves_[static_cast<std::size_t>(length_++)] = move;
    }
  }

 private:
  int length_ = 0;
  std::array<SeenMove, capacity> moves_;  // only the first `length_` are ever read
};

}  // namespace tolva

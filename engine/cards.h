#pragma once
// Card codes, card kinds, the card table and card sequences (`CardString`).

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace tolva {

enum class CardCode : std::uint8_t {
  OutOfGas = 0,
  Gasoline = 1,
  FlatTire = 2,
  SpareTire = 3,
  Accident = 4,
  Repairs = 5,
  Stop = 6,
  Roll = 7,
  SpeedLimit = 8,
  EndOfLimit = 9,
  Km25 = 10,
  Km50 = 11,
  Km75 = 12,
  Km100 = 13,
  Km200 = 14,
  ExtraTank = 15,
  PunctureProof = 16,
  DrivingAce = 17,
  RightOfWay = 18,
  BlankCard = 19,
};

inline constexpr int cardCodeCount = 20;     // codes 0 to 19, BlankCard included
inline constexpr int playingCardCodes = 19;  // codes 0 to 18
inline constexpr int deckSize = 101;
inline constexpr int tripLength = 700;

constexpr int index(CardCode code) {
  return static_cast<int>(code);
}
constexpr CardCode cardCode(int value) {
  return static_cast<CardCode>(value);
}

enum class CardKind : std::uint8_t { Hazard = 0, Remedy = 1, Safety = 2, Distance = 3 };

// A set of card codes over 0 to 23, stored as 3 bytes: bit k, counted from the lowest bit of the
// first byte, stands for code k.
struct MatchSet {
  std::array<std::uint8_t, 3> bytes{};

  constexpr MatchSet() = default;
  constexpr MatchSet(std::initializer_list<CardCode> codes) {
    for (CardCode code : codes) {
      bytes[index(code) / 8] |= static_cast<std::uint8_t>(1u << (index(code) % 8));
    }
  }
  constexpr bool contains(CardCode code) const {
    int k = index(code);
    return k < 24 && ((bytes[k / 8] >> (k % 8)) & 1u) != 0;
  }
  constexpr bool empty() const { return bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 0; }
  // The set as a `CodeBits` word.
  constexpr std::uint32_t bits() const {
    return bytes[0] | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16;
  }
};

struct CardInfo {
  CardKind kind = CardKind::Safety;
  CardCode code = CardCode::BlankCard;
  std::string_view name;
  std::int16_t unseenCount = 0;  // run-time only: copies not yet played or discarded this hand
  std::int16_t deckCount = 0;
  std::int16_t km = 0;
  MatchSet matchSet;
  CardCode partner = CardCode::BlankCard;
  CardCode guardSafety = CardCode::BlankCard;
};

using CardTable = std::array<CardInfo, cardCodeCount>;

namespace detail {
using C = CardCode;
using K = CardKind;
// clang-format off
constexpr CardTable makeCardTable() {
  return {{
      {K::Hazard, C::OutOfGas, "OUT OF GAS", 0, 2, 0, {C::Gasoline, C::ExtraTank}, C::Gasoline, C::ExtraTank},
      {K::Remedy, C::Gasoline, "GASOLINE", 0, 6, 0, {C::OutOfGas}, C::OutOfGas, C::BlankCard},
      {K::Hazard, C::FlatTire, "FLAT TIRE", 0, 2, 0, {C::SpareTire, C::PunctureProof}, C::SpareTire, C::PunctureProof},
      {K::Remedy, C::SpareTire, "SPARE TIRE", 0, 6, 0, {C::FlatTire}, C::FlatTire, C::BlankCard},
      {K::Hazard, C::Accident, "ACCIDENT", 0, 2, 0, {C::Repairs, C::DrivingAce}, C::Repairs, C::DrivingAce},
      {K::Remedy, C::Repairs, "REPAIRS", 0, 6, 0, {C::Accident}, C::Accident, C::BlankCard},
      {K::Hazard, C::Stop, "STOP!", 0, 4, 0, {C::Roll, C::RightOfWay}, C::Roll, C::RightOfWay},
      {K::Remedy, C::Roll, "ROLL!", 0, 14, 0, {C::Gasoline, C::SpareTire, C::Repairs, C::Stop}, C::Stop, C::BlankCard},
      {K::Hazard, C::SpeedLimit, "SPEED LIMIT", 0, 3, 0, {C::EndOfLimit, C::RightOfWay}, C::EndOfLimit, C::RightOfWay},
      {K::Remedy, C::EndOfLimit, "END OF LIMIT", 0, 6, 0, {C::SpeedLimit}, C::SpeedLimit, C::BlankCard},
      {K::Distance, C::Km25, "25", 0, 10, 25, {}, C::BlankCard, C::BlankCard},
      {K::Distance, C::Km50, "50", 0, 10, 50, {}, C::BlankCard, C::BlankCard},
      {K::Distance, C::Km75, "75", 0, 10, 75, {}, C::BlankCard, C::BlankCard},
      {K::Distance, C::Km100, "100", 0, 12, 100, {}, C::BlankCard, C::BlankCard},
      {K::Distance, C::Km200, "200", 0, 4, 200, {}, C::BlankCard, C::BlankCard},
      {K::Safety, C::ExtraTank, "EXTRA TANK", 0, 1, 0, {C::OutOfGas}, C::OutOfGas, C::BlankCard},
      {K::Safety, C::PunctureProof, "PUNC-PROOF", 0, 1, 0, {C::FlatTire}, C::FlatTire, C::BlankCard},
      {K::Safety, C::DrivingAce, "DRIVING ACE", 0, 1, 0, {C::Accident}, C::Accident, C::BlankCard},
      {K::Safety, C::RightOfWay, "RIGHT OF WAY", 0, 1, 0, {C::Gasoline, C::SpareTire, C::Repairs, C::Stop, C::SpeedLimit}, C::Stop, C::BlankCard},
      {K::Safety, C::BlankCard, "BlankCard", 0, 0, 0, {}, C::BlankCard, C::BlankCard},
  }};
}
// clang-format on
}  // namespace detail

// The static card table (`unseenCount` 0); a game's own copy lives in
// `GameState::cardTable`.
inline constexpr CardTable initialCardTable = detail::makeCardTable();

// The constant fields of a card (everything but `unseenCount`), for the rules.
constexpr const CardInfo& cardInfo(CardCode code) {
  return initialCardTable[index(code)];
}
constexpr CardKind kindOf(CardCode code) {
  return cardInfo(code).kind;
}
constexpr int kmOf(CardCode code) {
  return cardInfo(code).km;
}
constexpr CardCode partnerOf(CardCode code) {
  return cardInfo(code).partner;
}
constexpr CardCode guardSafetyOf(CardCode code) {
  return cardInfo(code).guardSafety;
}
constexpr bool isHazard(CardCode code) {
  return kindOf(code) == CardKind::Hazard;
}
constexpr bool isRemedy(CardCode code) {
  return kindOf(code) == CardKind::Remedy;
}
constexpr bool isSafety(CardCode code) {
  return kindOf(code) == CardKind::Safety;
}
constexpr bool isDistance(CardCode code) {
  return kindOf(code) == CardKind::Distance;
}

// A set of card codes in one word, bit k for code k: a rule that asks about many codes at once
// asks with one mask.
using CodeBits = std::uint32_t;

constexpr CodeBits bitOf(CardCode code) {
  return CodeBits{1} << index(code);
}
constexpr bool holdsCode(CodeBits codes, CardCode code) {
  return (codes & bitOf(code)) != 0;
}
// Every code of one kind, BlankCard (a safety) included.
constexpr CodeBits codesOfKind(CardKind kind) {
  CodeBits codes = 0;
  for (const CardInfo& info : initialCardTable) {
    if (info.kind == kind) {
      codes |= bitOf(info.code);
    }
  }
  return codes;
}

// A length-prefixed sequence of up to 255 card codes; position 1 is the first card, the top of a
// pile is its last card. Positions are 1-based in every interface.
class CardString {
 public:
  static constexpr int capacity = 255;

  constexpr CardString() = default;
  constexpr CardString(std::initializer_list<CardCode> codes) {
    for (CardCode code : codes) {
      append(code);
    }
  }
  // Copies only the codes in use: hands and piles are short, the capacity is not.
  constexpr CardString(const CardString& other) : length_(other.length_) {
    for (int i = 0; i < length_; ++i) {
      codes_[i] = other.codes_[i];
    }
  }
  constexpr CardString& operator=(const CardString& other) {
    length_ = other.length_;
    for (int i = 0; i < length_; ++i) {
      codes_[i] = other.codes_[i];
    }
    return *this;
  }

  constexpr int length() const { return length_; }
  constexpr bool empty() const { return length_ == 0; }
  constexpr CardCode operator[](int position) const { return codes_[position - 1]; }
  constexpr CardCode& operator[](int position) { return codes_[position - 1]; }
  constexpr CardCode top() const { return codes_[length_ - 1]; }
  // The top card, or `otherwise` for an empty sequence.
  constexpr CardCode topOr(CardCode otherwise) const { return empty() ? otherwise : top(); }
  constexpr bool topIs(CardCode code) const { return !empty() && top() == code; }

  constexpr void clear() { length_ = 0; }
  constexpr void append(CardCode code) { codes_[length_++] = code; }
  constexpr void removeLast() { --length_; }
  // Removes the card at `position`; the cards behind it close up.
  constexpr void remove(int position) {
    for (int i = position; i < length_; ++i) {
      codes_[i - 1] = codes_[i];
    }
    --length_;
  }
  constexpr bool contains(CardCode code) const { return find(code) != 0; }
  // The first position holding `code`, or 0.
  constexpr int find(CardCode code) const {
    for (int i = 0; i < length_; ++i) {
      if (codes_[i] == code) {
        return i + 1;
      }
    }
    return 0;
  }
  constexpr int count(CardCode code) const {
    int n = 0;
    for (int i = 0; i < length_; ++i) {
      n += codes_[i] == code ? 1 : 0;
    }
    return n;
  }

  constexpr const CardCode* begin() const { return codes_.data(); }
  constexpr const CardCode* end() const { return codes_.data() + length_; }

  friend constexpr bool operator==(const CardString& a, const CardString& b) {
    if (a.length_ != b.length_) {
      return false;
    }
    for (int i = 0; i < a.length_; ++i) {
      if (a.codes_[i] != b.codes_[i]) {
        return false;
      }
    }
    return true;
  }

 private:
  std::uint8_t length_ = 0;
  std::array<CardCode, capacity> codes_;  // only positions 1 to length_ are ever read
};

}  // namespace tolva

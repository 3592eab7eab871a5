/*
 * Turns a table and its hand record into saved-game bytes and back. encodeSavedGame writes the
 * payload with ByteWriter, least significant byte first: computer player, option flags, seed, both
 * seats, draw pile, hand record. It then puts a header of marker bytes, format version, payload
 * length and CRC-32 in front. decodeSavedGame has headerComplaint judge the header, then reads the
 * payload in the same order with ByteReader. Each check goes through require, whose Damaged
 * exception is caught once and becomes the complaint string. Besides ranges, the reader checks
 * figures against piles, copies of each card against the deck, and the roles.
 */
#include "game/saved_game_format.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace tolva {

namespace {

constexpr std::array<std::uint8_t, 8> Magic = {'T', 'O', 'L', 'V', 'A', 'S', 'A', 'V'};
// The bound for a seat's total and for the totals a hand began with; negative totals are refused
// as well.
constexpr int MaxTotal = 30000;
// A seat's coup fourre points must be a whole multiple of this and at most this times its
// safeties.
constexpr int CoupFourreValue = 300;

// A field that fails its check; caught once, by decodeSavedGame.
struct Damaged {
  std::string what;
};

// Every reader check ends here, so a bad field unwinds straight to decodeSavedGame's catch with
// `what` as the reason.
void require(bool holds, std::string_view what) {
  if (!holds) {
    throw Damaged{std::string(what)};
  }
}

class ByteWriter {
 public:
  void u8(unsigned value) { bytes_.push_back(static_cast<std::uint8_t>(value)); }
  // Low byte first: 0x1234 is written as 0x34 then 0x12; u32 is two such halves, low half first.
  void u16(unsigned value) {
    u8(value & 0xFFu);
    u8((value >> 8) & 0xFFu);
  }
  void u32(std::uint32_t value) {
    u16(value & 0xFFFFu);
    u16(value >> 16);
  }
  // A negative value keeps its two's-complement bits: -1 is written as FF FF, and ByteReader::i16
  // reads it back as -1.
  void i16(int value) { u16(static_cast<std::uint16_t>(value)); }
  void cards(const CardString& cards) {
    u8(static_cast<unsigned>(cards.length()));
    for (CardCode code : cards) {
      u8(static_cast<unsigned>(index(code)));
    }
  }
  std::vector<std::uint8_t>& bytes() { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  unsigned u8() {
    // A read past the end of the payload becomes a damage instead of an access out of range.
    require(at_ < bytes_.size(), "truncated payload");
    return bytes_[at_++];
  }
  unsigned u16() {
    const unsigned low = u8();
    // `low` is read in its own statement so the two bytes are taken in order.
    return low | u8() << 8;
  }
  std::uint32_t u32() {
    const std::uint32_t low = u16();
    return low | static_cast<std::uint32_t>(u16()) << 16;
  }
  // Reinterprets the 16 bits as signed: 0xFFFF gives -1, 0x7FFF gives 32767.
  int i16() { return static_cast<std::int16_t>(static_cast<std::uint16_t>(u16())); }
  // A card sequence of at most `longest` codes, each below `codeLimit`.
  CardString cards(int longest, int codeLimit, std::string_view what) {
    const int length = static_cast<int>(u8());
    require(length <= longest, what);
    CardString cards;
    for (int k = 0; k < length; ++k) {
      const int code = static_cast<int>(u8());
      // Codes at or above codeLimit are refused before cardCode sees them.
      require(code < codeLimit, what);
      cards.append(cardCode(code));
    }
    return cards;
  }
  bool atEnd() const { return at_ == bytes_.size(); }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

// Six seat flags, one bit each, so readFigures refuses a flag byte of 64 or more.
enum SeatFlag : unsigned {
  HazardPending = 1u << 0,
  RightOfWayPlayed = 1u << 1,
  HoldBack = 1u << 2,
  Stuck = 1u << 3,
  HumanControlled = 1u << 4,
  FaceUp = 1u << 5,
};
// Three bits each for the table options and for how the hand began, so readTable and readRecord
// refuse either byte at 8 or above.
enum TableFlag : unsigned { RolesReversed = 1u << 0, SoundOn = 1u << 1, PopOutOn = 1u << 2 };
enum StartFlag : unsigned {
  StartReversed = 1u << 0,
  StartUserFaceUp = 1u << 1,
  StartComputerFaceUp = 1u << 2
};

unsigned bit(bool on, unsigned flag) {
  return on ? flag : 0u;
}

// Field order is the one readSeat follows: name length and bytes, the six card sequences, four
// 16-bit figures, the flag byte, then the pending hazard's index.
void writeSeat(ByteWriter& out, const PlayerState& seat) {
  out.u8(static_cast<unsigned>(seat.name.size()));
  for (char c : seat.name) {
    out.u8(static_cast<unsigned char>(c));
  }
  for (const CardString* cards : {&seat.hand, &seat.battlePile, &seat.speedPile, &seat.distancePile,
                                  &seat.safetyPile, &seat.playableCards}) {
    out.cards(*cards);
  }
  out.i16(seat.twoHundredsPlayed);
  out.i16(seat.mileage);
  out.i16(seat.coupFourrePoints);
  out.i16(seat.total);
  out.u8(bit(seat.hazardPending, HazardPending) | bit(seat.rightOfWayPlayed, RightOfWayPlayed) |
         bit(seat.holdBack, HoldBack) | bit(seat.stuck, Stuck) |
         bit(seat.humanControlled, HumanControlled) | bit(seat.faceUp, FaceUp));
  out.u8(static_cast<unsigned>(index(seat.pendingHazard)));
}

void writeRecord(ByteWriter& out, const HandRecord& hand) {
  const HandStart& start = hand.start;
  out.u32(start.randomSeed);
  out.i16(start.userTotal);
  out.i16(start.computerTotal);
  out.u8(bit(start.rolesReversed, StartReversed) | bit(start.userFaceUp, StartUserFaceUp) |
         bit(start.computerFaceUp, StartComputerFaceUp));
  out.u16(static_cast<unsigned>(hand.moves.size()));
  for (const Move& move : hand.moves) {
    out.u8(static_cast<unsigned>(move.kind));
    // Position in the low seven bits, discard in the top bit: position 3 discarded is 0x83, which
    // readMove splits back into 3 and true.
    out.u8(move.position | bit(move.discard, 0x80u));
  }
}

// A kept name may hold letters of either case, digits, the full stop and the space, nothing else.
bool nameCharacter(unsigned c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
         c == ' ';
}

std::string readName(ByteReader& in) {
  const unsigned length = in.u8();
  require(length <= MaxSeatName, "a name is too long");
  std::string name;
  for (unsigned k = 0; k < length; ++k) {
    const unsigned c = in.u8();
    require(nameCharacter(c), "a name has a character no name can have");
    name.push_back(static_cast<char>(c));
  }
  return name;
}

bool allOf(const CardString& cards, bool (*test)(CardCode)) {
  return std::all_of(cards.begin(), cards.end(), test);
}

// Hazards and remedies go on the battle pile except the two speed cards, which only the speed pile
// takes.
bool onBattlePile(CardCode c) {
  return (isHazard(c) || kindOf(c) == CardKind::Remedy) && c != CardCode::SpeedLimit &&
         c != CardCode::EndOfLimit;
}
bool onSpeedPile(CardCode c) {
  return c == CardCode::SpeedLimit || c == CardCode::EndOfLimit;
}
bool isDistanceCard(CardCode c) {
  return kindOf(c) == CardKind::Distance;
}
// BlankCard is of the safety kind but is refused on a safety pile.
bool isSafetyCard(CardCode c) {
  return kindOf(c) == CardKind::Safety && c != CardCode::BlankCard;
}

void readPiles(ByteReader& in, PlayerState& seat) {
  // Each pile is bounded by what it can hold: 7 in a hand, 4 safeties, the deck for the distance
  // pile. Only the scratch list may hold codes up to cardCodeCount instead of playingCardCodes.
  seat.hand = in.cards(7, playingCardCodes, "a hand holds too many cards or no card");
  seat.battlePile = in.cards(CardString::capacity, playingCardCodes, "a battle pile");
  require(allOf(seat.battlePile, onBattlePile), "a battle pile holds a card of another pile");
  seat.speedPile = in.cards(CardString::capacity, playingCardCodes, "a speed pile");
  require(allOf(seat.speedPile, onSpeedPile), "a speed pile holds a card of another pile");
  seat.distancePile = in.cards(deckSize, playingCardCodes, "a distance pile");
  require(allOf(seat.distancePile, isDistanceCard), "a distance pile holds a card of another pile");
  seat.safetyPile = in.cards(4, playingCardCodes, "a safety pile");
  require(allOf(seat.safetyPile, isSafetyCard), "a safety pile holds a card of another pile");
  seat.playableCards = in.cards(CardString::capacity, cardCodeCount, "the computer's scratch list");
}

void readFigures(ByteReader& in, PlayerState& seat) {
  seat.twoHundredsPlayed = static_cast<std::int16_t>(in.i16());
  seat.mileage = static_cast<std::int16_t>(in.i16());
  seat.coupFourrePoints = static_cast<std::int16_t>(in.i16());
  seat.total = static_cast<std::int16_t>(in.i16());
  // Only the total is range-checked here; mileage, the 200 km count and the coup fourre points are
  // checked against the piles in checkSeat.
  require(seat.total >= 0 && seat.total <= MaxTotal, "a total is out of range");
  const unsigned flags = in.u8();
  require(flags < 1u << 6, "a seat's flags");
  seat.hazardPending = (flags & HazardPending) != 0;
  seat.rightOfWayPlayed = (flags & RightOfWayPlayed) != 0;
  seat.holdBack = (flags & HoldBack) != 0;
  seat.stuck = (flags & Stuck) != 0;
  seat.humanControlled = (flags & HumanControlled) != 0;
  seat.faceUp = (flags & FaceUp) != 0;
  const unsigned pending = in.u8();
  // The field is stored and checked whether or not hazardPending is set, so it must always name a
  // hazard.
  require(pending < playingCardCodes && isHazard(cardCode(static_cast<int>(pending))),
          "a pending hazard is no hazard");
  seat.pendingHazard = cardCode(static_cast<int>(pending));
}

// The figures agree with the piles they count.
void checkSeat(const PlayerState& seat) {
  int km = 0;
  for (CardCode c : seat.distancePile) {
    km += kmOf(c);
  }
  require(km == seat.mileage && km <= tripLength, "a mileage does not add up");
  require(seat.twoHundredsPlayed == seat.distancePile.count(CardCode::Km200),
          "a count of 200 km cards does not add up");
  for (CardCode c : seat.safetyPile) {
    require(seat.safetyPile.count(c) == 1, "a safety is played twice");
  }
  require(seat.rightOfWayPlayed == seat.safetyPile.contains(CardCode::RightOfWay),
          "RIGHT OF WAY is played and not played");
  // With two safeties on the pile, 0, 300 and 600 pass; 450 and 900 fail.
  require(seat.coupFourrePoints % CoupFourreValue == 0 && seat.coupFourrePoints >= 0 &&
              seat.coupFourrePoints <= CoupFourreValue * seat.safetyPile.length(),
          "coup fourre points without their safeties");
}

PlayerState readSeat(ByteReader& in) {
  PlayerState seat;
  seat.name = readName(in);
  readPiles(in, seat);
  readFigures(in, seat);
  checkSeat(seat);
  return seat;
}

// No card is in two places: the cards still in play and those on the piles that only real cards
// reach never exceed the deck.
void checkCardCounts(const GameState& table) {
  const PlayerState& u = table.userSeat;
  const PlayerState& c = table.computerSeat;
  int cards = table.drawPile.length();
  for (const PlayerState* seat : {&u, &c}) {
    cards += seat->hand.length() + seat->distancePile.length() + seat->safetyPile.length();
  }
  require(cards <= deckSize, "more than 101 cards");
  for (int code = 0; code < playingCardCodes; ++code) {
    const CardCode card = cardCode(code);
    // Each code is counted over the same places against its own deckCount, so surplus copies of
    // one card fail even when the total fits the deck.
    const int copies = table.drawPile.count(card) + u.hand.count(card) + c.hand.count(card) +
                       u.distancePile.count(card) + c.distancePile.count(card) +
                       u.safetyPile.count(card) + c.safetyPile.count(card);
    require(copies <= cardInfo(card).deckCount, "more copies of a card than the deck holds");
  }
}

// Who plays what: the human's seat is always face up, and while a hand is played exactly it is
// human-controlled; after a hand neither seat is.
void checkRoles(const GameState& table) {
  // With rolesReversed the human sits in computerSeat and the computer in userSeat.
  const PlayerState& human = table.rolesReversed ? table.computerSeat : table.userSeat;
  const PlayerState& computer = table.rolesReversed ? table.userSeat : table.computerSeat;
  require(human.faceUp, "the human's hand is face down");
  require(!computer.humanControlled, "the human plays the computer's seat");
}

// Not stored but derived: for each playing card code, its copies in the draw pile and both hands.
void setUnseenCounts(GameState& table) {
  for (int code = 0; code < playingCardCodes; ++code) {
    const CardCode card = cardCode(code);
    table.cardTable[code].unseenCount =
        static_cast<std::int16_t>(table.drawPile.count(card) + table.userSeat.hand.count(card) +
                                  table.computerSeat.hand.count(card));
  }
}

void readTable(ByteReader& in, SavedGame& saved) {
  const unsigned opponent = in.u8();
  require(opponent <= static_cast<unsigned>(OpponentKind::Expert), "an unknown computer player");
  saved.opponent = static_cast<OpponentKind>(opponent);
  const unsigned flags = in.u8();
  require(flags < 1u << 3, "the options");
  GameState& table = saved.table;
  table.rolesReversed = (flags & RolesReversed) != 0;
  table.soundOn = (flags & SoundOn) != 0;
  table.popOutOn = (flags & PopOutOn) != 0;
  // keepGame writes only dealt tables, so this is set rather than stored.
  table.tableDealt = true;
  table.randomSeed = in.u32();
  table.userSeat = readSeat(in);
  table.computerSeat = readSeat(in);
  table.drawPile = in.cards(deckSize, playingCardCodes, "the draw pile");
  // These checks compare across both seats and the draw pile, so they wait until all three are
  // read.
  checkCardCounts(table);
  checkRoles(table);
  setUnseenCounts(table);
}

Move readMove(ByteReader& in) {
  const unsigned kind = in.u8();
  require(kind >= 1 && kind <= MoveKindCount, "an unknown move");
  const unsigned argument = in.u8();
  Move move{static_cast<MoveKind>(kind), static_cast<std::uint8_t>(argument & 0x7Fu),
            (argument & 0x80u) != 0};
  const bool choosesCard =
      move.kind == MoveKind::HumanPlay || move.kind == MoveKind::ComputerChoice;
  // Card-choosing moves need a position from 1 to 7, with the discard bit allowed; every other
  // move must have an argument byte of zero.
  require(choosesCard ? move.position >= 1 && move.position <= 7 : argument == 0, "a move's card");
  return move;
}

void readRecord(ByteReader& in, HandRecord& hand) {
  HandStart& start = hand.start;
  start.randomSeed = in.u32();
  start.userTotal = static_cast<std::int16_t>(in.i16());
  start.computerTotal = static_cast<std::int16_t>(in.i16());
  require(start.userTotal >= 0 && start.userTotal <= MaxTotal && start.computerTotal >= 0 &&
              start.computerTotal <= MaxTotal,
          "a total the hand began with");
  const unsigned flags = in.u8();
  require(flags < 1u << 3, "how the hand began");
  start.rolesReversed = (flags & StartReversed) != 0;
  start.userFaceUp = (flags & StartUserFaceUp) != 0;
  start.computerFaceUp = (flags & StartComputerFaceUp) != 0;
  const unsigned count = in.u16();
  // The same bound keepGame uses to stop writing, so every record it writes can be read back.
  require(count <= MaxRecordedMoves, "too many moves");
  hand.moves.clear();
  for (unsigned k = 0; k < count; ++k) {
    hand.moves.push_back(readMove(in));
  }
}

std::uint32_t readLittle32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return bytes[at] | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
         static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// The header's verdict on `bytes`: empty when the payload may be read.
std::string headerComplaint(std::span<const std::uint8_t> bytes) {
  // A file without the marker is called not a saved game before its size, version or checksum is
  // examined.
  if (bytes.size() < Magic.size() || !std::equal(Magic.begin(), Magic.end(), bytes.begin())) {
    return "not a saved game";
  }
  if (bytes.size() < SavedGameHeaderSize) {
    return "truncated";
  }
  // The version is the 16-bit value after the 8 marker bytes; the length and the checksum follow
  // at offsets 10 and 14.
  const unsigned version = bytes[8] | static_cast<unsigned>(bytes[9]) << 8;
  if (version > SavedGameVersion) {
    return "from a newer version";
  }
  if (version != SavedGameVersion) {
    return "damaged: an unknown version";
  }
  const std::uint32_t length = readLittle32(bytes, 10);
  // Here the size is at least the header's, so the subtraction cannot wrap. With 100 payload
  // bytes, a stored length of 120 reports truncated and one of 80 reports a damaged length.
  if (bytes.size() > MaxSavedGameSize || length != bytes.size() - SavedGameHeaderSize) {
    return length > bytes.size() - SavedGameHeaderSize ? "truncated" : "damaged: its length";
  }
  // The checksum covers the payload only, not the header.
  if (readLittle32(bytes, 14) != crc32Of(bytes.subspan(SavedGameHeaderSize))) {
    return "damaged: its checksum";
  }
  return {};
}

}  // namespace

std::uint32_t crc32Of(std::span<const std::uint8_t> bytes) {
  // Bitwise CRC-32 with the reflected polynomial 0xEDB88320, starting from all ones and inverted
  // at the end; 0u - (crc & 1u) is all ones only when the low bit is set, so the polynomial is
  // applied only then.
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::uint8_t byte : bytes) {
    crc ^= byte;
    for (int k = 0; k < 8; ++k) {
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
  }
  return ~crc;
}

std::vector<std::uint8_t> encodeSavedGame(OpponentKind opponent, const GameState& table,
                                          const HandRecord& hand) {
  ByteWriter payload;
  payload.u8(static_cast<unsigned>(opponent));
  payload.u8(bit(table.rolesReversed, RolesReversed) | bit(table.soundOn, SoundOn) |
             bit(table.popOutOn, PopOutOn));
  payload.u32(table.randomSeed);
  writeSeat(payload, table.userSeat);
  writeSeat(payload, table.computerSeat);
  payload.cards(table.drawPile);
  writeRecord(payload, hand);
  // The header is built after the payload because it needs its size and checksum: 8 marker bytes,
  // 16-bit version, 32-bit length, 32-bit CRC, 18 bytes in all.
  ByteWriter file;
  for (std::uint8_t c : Magic) {
    file.u8(c);
  }
  file.u16(SavedGameVersion);
  file.u32(static_cast<std::uint32_t>(payload.bytes().size()));
  file.u32(crc32Of(payload.bytes()));
  std::vector<std::uint8_t>& bytes = file.bytes();
  bytes.insert(bytes.end(), payload.bytes().begin(), payload.bytes().end());
  return bytes;
}

std::variant<SavedGame, std::string> decodeSavedGame(std::span<const std::uint8_t> bytes) {
  // Header complaints are returned as they stand, without the prefix added below; some already
  // carry their own.
  if (std::string complaint = headerComplaint(bytes); !complaint.empty()) {
    return complaint;
  }
  try {
    ByteReader in(bytes.subspan(SavedGameHeaderSize));
    SavedGame saved;
    readTable(in, saved);
    readRecord(in, saved.hand);
    // Bytes left over after the record make the game damaged even when every field read fine.
    require(in.atEnd(), "bytes after the end");
    return saved;
  } catch (const Damaged& damage) {
    return "damaged: " + damage.what;
  }
}

}  // namespace tolva

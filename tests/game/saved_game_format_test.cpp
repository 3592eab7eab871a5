// The saved game's bytes: every field read back as written, the header's checks, and the reader
// fed damaged, truncated and random files: it never crashes and never accepts a table that its
// record does not lead to.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "game/saved_game_replay.h"
#include "saved_game_support.h"

namespace tolva {
namespace {

// Every field away from its value at program start.
GameState everyFieldSet() {
  GameState table;
  table.rolesReversed = true;
  table.soundOn = false;
  table.popOutOn = false;
  table.tableDealt = true;
  table.randomSeed = 0xDEADBEEF;
  PlayerState& u = table.userSeat;
  u.name = "Ann.B";
  u.hand = {CardCode::Km25, CardCode::Stop, CardCode::Gasoline};
  u.battlePile = {CardCode::Stop, CardCode::Roll, CardCode::Accident};
  u.speedPile = {CardCode::SpeedLimit, CardCode::EndOfLimit};
  u.distancePile = {CardCode::Km200, CardCode::Km100, CardCode::Km75};
  u.safetyPile = {CardCode::DrivingAce, CardCode::ExtraTank};
  u.playableCards = {CardCode::BlankCard, CardCode::Km50};
  u.twoHundredsPlayed = 1;
  u.mileage = 375;
  u.coupFourrePoints = 600;
  u.hazardPending = true;
  u.pendingHazard = CardCode::Accident;
  u.holdBack = true;
  u.total = 4321;
  u.stuck = true;
  u.faceUp = false;
  PlayerState& c = table.computerSeat;
  u.humanControlled = false;
  c.name = "HAL2001";
  c.hand = {CardCode::Gasoline};
  c.safetyPile = {CardCode::RightOfWay};
  c.rightOfWayPlayed = true;
  c.humanControlled = true;
  c.faceUp = true;
  c.total = 12;
  table.drawPile = {CardCode::Km50, CardCode::Km50, CardCode::FlatTire};
  return table;
}

HandRecord everyMoveKind() {
  HandRecord hand;
  hand.start = {0x01020304, 700, 1900, true, false, true};
  hand.moves = {{MoveKind::HumanPlay, 7, true},          {MoveKind::ComputerChoice, 1, false},
                {MoveKind::ReverseRoles, 0, false},      {MoveKind::ShowOpponentCards, 0, false},
                {MoveKind::AutoplayHumanTurn, 0, false}, {MoveKind::AutoplayComputerTurn, 0, false},
                {MoveKind::ComputerChoice, 3, true}};
  return hand;
}

void expectSameSeat(const PlayerState& a, const PlayerState& b) {
  EXPECT_EQ(a.name, b.name);
  EXPECT_EQ(a.hand, b.hand);
  EXPECT_EQ(a.battlePile, b.battlePile);
  EXPECT_EQ(a.speedPile, b.speedPile);
  EXPECT_EQ(a.distancePile, b.distancePile);
  EXPECT_EQ(a.safetyPile, b.safetyPile);
  EXPECT_EQ(a.playableCards, b.playableCards);
  EXPECT_EQ(a.twoHundredsPlayed, b.twoHundredsPlayed);
  EXPECT_EQ(a.mileage, b.mileage);
  EXPECT_EQ(a.coupFourrePoints, b.coupFourrePoints);
  EXPECT_EQ(a.hazardPending, b.hazardPending);
  EXPECT_EQ(a.pendingHazard, b.pendingHazard);
  EXPECT_EQ(a.rightOfWayPlayed, b.rightOfWayPlayed);
  EXPECT_EQ(a.holdBack, b.holdBack);
  EXPECT_EQ(a.total, b.total);
  EXPECT_EQ(a.stuck, b.stuck);
  EXPECT_EQ(a.humanControlled, b.humanControlled);
  EXPECT_EQ(a.faceUp, b.faceUp);
}

TEST(SavedGameFormat, EveryFieldReadsBackAsWritten) {
  const GameState table = everyFieldSet();
  const HandRecord hand = everyMoveKind();
  const auto decoded = decodeSavedGame(encodeSavedGame(OpponentKind::Expert, table, hand));
  ASSERT_TRUE(std::holds_alternative<SavedGame>(decoded)) << std::get<std::string>(decoded);
  const SavedGame& saved = std::get<SavedGame>(decoded);
  EXPECT_EQ(saved.opponent, OpponentKind::Expert);
  expectSameSeat(saved.table.userSeat, table.userSeat);
  expectSameSeat(saved.table.computerSeat, table.computerSeat);
  EXPECT_EQ(saved.table.drawPile, table.drawPile);
  EXPECT_EQ(saved.table.rolesReversed, table.rolesReversed);
  EXPECT_EQ(saved.table.soundOn, table.soundOn);
  EXPECT_EQ(saved.table.popOutOn, table.popOutOn);
  EXPECT_TRUE(saved.table.tableDealt);
  EXPECT_EQ(saved.table.randomSeed, table.randomSeed);
  EXPECT_EQ(saved.hand, hand);
  // The unseen counts follow from the cards still to be seen.
  EXPECT_EQ(saved.table.unseen(CardCode::Km50), 2);
  EXPECT_EQ(saved.table.unseen(CardCode::Stop), 1);
  EXPECT_EQ(saved.table.unseen(CardCode::Km200), 0);
}

TEST(SavedGameFormat, AGamePlayedFromItsRecordIsTrusted) {
  for (const int exchanges : {0, 1, 12, 1000}) {
    for (const bool reversed : {false, true}) {
      SCOPED_TRACE(testing::Message() << exchanges << (reversed ? " reversed" : ""));
      const PlayedGame game = playedGame(11, exchanges, reversed);
      const auto decoded = decodeSavedGame(game.bytes());
      ASSERT_TRUE(std::holds_alternative<SavedGame>(decoded)) << std::get<std::string>(decoded);
      EXPECT_TRUE(replaysToSavedTable(std::get<SavedGame>(decoded)));
      EXPECT_LT(game.bytes().size(), 1024U);
    }
  }
}

std::string complaintAbout(const std::vector<std::uint8_t>& bytes) {
  const auto decoded = decodeSavedGame(bytes);
  return std::holds_alternative<std::string>(decoded) ? std::get<std::string>(decoded) : "";
}

// The payload changed and the checksum made to fit, so that the fields' own checks are reached.
std::vector<std::uint8_t> withPayloadByte(std::vector<std::uint8_t> bytes, std::size_t at,
                                          std::uint8_t value) {
  bytes[SavedGameHeaderSize + at] = value;
  const std::uint32_t crc = crc32Of(std::span(bytes).subspan(SavedGameHeaderSize));
  for (int k = 0; k < 4; ++k) {
    bytes[14 + k] = static_cast<std::uint8_t>(crc >> (8 * k));
  }
  return bytes;
}

TEST(SavedGameFormat, TheHeaderTurnsAwayForeignNewerAndBrokenFiles) {
  const std::vector<std::uint8_t> good = playedGame(5, 3).bytes();
  auto newer = good;
  newer[8] = SavedGameVersion + 1;
  auto older = good;
  older[8] = 0;
  auto longer = good;
  longer.push_back(0);
  auto badSum = good;
  badSum[14] ^= 1;
  const std::vector<std::uint8_t> text = {'P', 'C', 'U', 'S', 'E', 'R', '\n'};
  const std::vector<std::uint8_t> oversized(MaxSavedGameSize + 1, 'T');
  struct Case {
    std::vector<std::uint8_t> bytes;
    std::string complaint;
  };
  const std::vector<Case> cases = {
      {{}, "not a saved game"},
      {text, "not a saved game"},
      {oversized, "not a saved game"},
      {{good.begin(), good.begin() + 8}, "truncated"},
      {{good.begin(), good.begin() + SavedGameHeaderSize - 1}, "truncated"},
      {{good.begin(), good.end() - 1}, "truncated"},
      {newer, "from a newer version"},
      {older, "damaged: an unknown version"},
      {longer, "damaged: its length"},
      {badSum, "damaged: its checksum"},
      {withPayloadByte(good, 0, 2), "damaged: an unknown computer player"},
      {withPayloadByte(good, 6, 8), "damaged: a name is too long"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(complaintAbout(c.bytes), c.complaint) << c.bytes.size() << " bytes";
  }
  EXPECT_EQ(complaintAbout(good), "");
}

// What any accepted table satisfies, checked apart from the reader's own checks.
void expectPossible(const SavedGame& saved) {
  const GameState& t = saved.table;
  int cards = t.drawPile.length();
  for (const PlayerState* seat : {&t.userSeat, &t.computerSeat}) {
    EXPECT_LE(seat->hand.length(), 7);
    EXPECT_LE(seat->mileage, tripLength);
    cards += seat->hand.length() + seat->distancePile.length() + seat->safetyPile.length();
  }
  EXPECT_LE(cards, deckSize);
  for (int code = 0; code < playingCardCodes; ++code) {
    EXPECT_LE(t.unseen(cardCode(code)), cardInfo(cardCode(code)).deckCount);
  }
  EXPECT_TRUE(replaysToSavedTable(saved));
}

// Decodes and, when the fields pass, replays: true when the game would be resumed.
bool trusted(const std::vector<std::uint8_t>& bytes) {
  const auto decoded = decodeSavedGame(bytes);
  const auto* saved = std::get_if<SavedGame>(&decoded);
  if (saved == nullptr || !replaysToSavedTable(*saved)) {
    return false;
  }
  expectPossible(*saved);
  return true;
}

// The payload's values that `trusted` accepts when byte `at` takes them.
int acceptedValues(const std::vector<std::uint8_t>& good, std::size_t at,
                   const std::vector<int>& values) {
  int accepted = 0;
  for (const int value : values) {
    if (value != good[SavedGameHeaderSize + at] &&
        trusted(withPayloadByte(good, at, static_cast<std::uint8_t>(value)))) {
      ++accepted;
    }
  }
  return accepted;
}

// Every byte of a saved game in the middle of a hand set to every other value, and every byte of
// one at a hand's end to a few, with the checksum made to fit: whatever passes leads to a possible
// table, and only the bytes that change no card, figure or move pass (the options, the names, the
// random state and the computer's scratch fields: about 8 bytes' worth of values).
TEST(SavedGameFuzz, EveryByteSetToOtherValues) {
  std::vector<int> everyValue(256);
  for (int v = 0; v < 256; ++v) {
    everyValue[static_cast<std::size_t>(v)] = v;
  }
  const std::vector<std::uint8_t> midHand = playedGame(23, 9).bytes();
  ASSERT_TRUE(trusted(midHand));
  int accepted = 0;
  for (std::size_t at = 0; at < midHand.size() - SavedGameHeaderSize; ++at) {
    accepted += acceptedValues(midHand, at, everyValue);
  }
  EXPECT_LT(accepted, 256 * 10);
  const std::vector<std::uint8_t> handOver = playedGame(23, 1000).bytes();
  ASSERT_TRUE(trusted(handOver));
  for (std::size_t at = 0; at < handOver.size() - SavedGameHeaderSize; ++at) {
    const int b = handOver[SavedGameHeaderSize + at];
    acceptedValues(handOver, at, {0, 0xFF, b ^ 1, b ^ 0x80, (b + 1) & 0xFF});
  }
}

TEST(SavedGameFuzz, EveryFlippedByteAndEveryTruncationIsTurnedAway) {
  const std::vector<std::uint8_t> good = playedGame(31, 20).bytes();
  for (std::size_t at = 0; at < good.size(); ++at) {
    auto flipped = good;
    flipped[at] ^= 0xFF;
    EXPECT_FALSE(trusted(flipped)) << "byte " << at;
    EXPECT_FALSE(trusted({good.begin(), good.begin() + static_cast<std::ptrdiff_t>(at)}))
        << at << " bytes";
  }
}

// Random files, and random payloads behind a correct header and checksum.
TEST(SavedGameFuzz, RandomFilesNeverCrashTheReader) {
  std::mt19937 random(2026);
  const std::vector<std::uint8_t> good = playedGame(3, 6).bytes();
  for (int run = 0; run < 20000; ++run) {
    std::vector<std::uint8_t> bytes(random() % 600);
    for (std::uint8_t& byte : bytes) {
      byte = static_cast<std::uint8_t>(random());
    }
    EXPECT_FALSE(trusted(bytes));
    std::vector<std::uint8_t> framed(good.begin(), good.begin() + SavedGameHeaderSize);
    framed.insert(framed.end(), bytes.begin(), bytes.end());
    const std::uint32_t length = static_cast<std::uint32_t>(bytes.size());
    const std::uint32_t crc = crc32Of(bytes);
    for (int k = 0; k < 4; ++k) {
      framed[10 + k] = static_cast<std::uint8_t>(length >> (8 * k));
      framed[14 + k] = static_cast<std::uint8_t>(crc >> (8 * k));
    }
    trusted(framed);
  }
}

// Random changes of a few bytes of a real game at once, the checksum fitted.
TEST(SavedGameFuzz, ScatteredChangesLeadToAPossibleTableOrNone) {
  std::mt19937 random(700);
  const std::vector<std::uint8_t> good = playedGame(41, 15).bytes();
  const std::size_t payload = good.size() - SavedGameHeaderSize;
  for (int run = 0; run < 20000; ++run) {
    auto bytes = good;
    for (int change = 1 + static_cast<int>(random() % 4); change > 0; --change) {
      bytes = withPayloadByte(bytes, random() % payload, static_cast<std::uint8_t>(random()));
    }
    trusted(bytes);
  }
}

TEST(SavedGameFormat, Crc32IsTheCommonOne) {
  const std::string check = "123456789";
  EXPECT_EQ(crc32Of(std::span(reinterpret_cast<const std::uint8_t*>(check.data()), check.size())),
            0xCBF43926u);
}

}  // namespace
}  // namespace tolva

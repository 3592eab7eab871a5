/*
 * Checks the card table's deck counts, codes, match sets, names and the pairing of hazards with
 * remedies and safeties. Also checks the 1-based CardString container, the seeded random
 * generator, a new game's defaults and what resetForHand clears. The random tests compare with the
 * exact multiply-and-add step, so changing the multiplier or how a result is taken from the seed
 * fails them.
 */
#include "engine/cards.h"

#include <gtest/gtest.h>

#include "case_names.h"
#include "engine/random.h"
#include "engine/state.h"

namespace tolva {
namespace {

using enum CardCode;

// deckCount summed over every code must equal deckSize, and the blank code contributes nothing.
TEST(CardTable, FullDeckHas101CardsAndNoBlank) {
  int total = 0;
  for (const CardInfo& info : initialCardTable) {
    total += info.deckCount;
  }
  EXPECT_EQ(total, deckSize);
  EXPECT_EQ(initialCardTable[index(BlankCard)].deckCount, 0);
}

TEST(CardTable, EveryRecordCarriesItsOwnCode) {
  // The table is indexed by code, so each record's code must match its position. Every unseen
  // count starts at 0 in the initial table.
  for (int code = 0; code < cardCodeCount; ++code) {
    EXPECT_EQ(index(initialCardTable[code].code), code);
    EXPECT_EQ(initialCardTable[code].unseenCount, 0);
  }
}

TEST(CardTable, RightOfWayMatchSet) {
  const MatchSet& set = cardInfo(RightOfWay).matchSet;
  for (CardCode in : {Gasoline, SpareTire, Repairs, Stop, SpeedLimit}) {
    EXPECT_TRUE(set.contains(in));
  }
  for (CardCode out : {Roll, OutOfGas, FlatTire, Accident}) {
    EXPECT_FALSE(set.contains(out));
  }
}

TEST(CardTable, MatchSetIsThreeBytesWithCodeKAtBitK) {
  MatchSet set{Gasoline, ExtraTank};
  // Code k sits in byte k / 8 at bit k % 8, lowest bit first. Gasoline's 0x02 in byte 0 places it
  // at code 1, and ExtraTank's 0x80 in byte 1 places it at code 15. A distance card such as Km25
  // matches nothing.
  EXPECT_EQ(set.bytes[0], 0x02);
  EXPECT_EQ(set.bytes[1], 0x80);
  EXPECT_EQ(set.bytes[2], 0x00);
  EXPECT_TRUE(cardInfo(Km25).matchSet.empty());
}

// One row per hazard: the remedy that answers it and the safety that guards against it. Stop and
// SpeedLimit share RightOfWay.
struct HazardRow {
  CardCode hazard, remedy, safety;
};

class HazardColumns : public ::testing::TestWithParam<HazardRow> {};

TEST_P(HazardColumns, PartnersAndGuards) {
  HazardRow row = GetParam();
  EXPECT_EQ(kindOf(row.hazard), CardKind::Hazard);
  // Partnership runs both ways between hazard and remedy. A remedy has no guarding safety and
  // reports BlankCard.
  EXPECT_EQ(partnerOf(row.hazard), row.remedy);
  EXPECT_EQ(guardSafetyOf(row.hazard), row.safety);
  EXPECT_EQ(partnerOf(row.remedy), row.hazard);
  EXPECT_EQ(guardSafetyOf(row.remedy), BlankCard);
  // The hazard's match set must hold both its remedy and its safety, and the safety's set must
  // hold the hazard.
  EXPECT_TRUE(cardInfo(row.hazard).matchSet.contains(row.remedy));
  EXPECT_TRUE(cardInfo(row.hazard).matchSet.contains(row.safety));
  EXPECT_TRUE(cardInfo(row.safety).matchSet.contains(row.hazard));
}

INSTANTIATE_TEST_SUITE_P(Table, HazardColumns,
                         ::testing::Values(HazardRow{OutOfGas, Gasoline, ExtraTank},
                                           HazardRow{FlatTire, SpareTire, PunctureProof},
                                           HazardRow{Accident, Repairs, DrivingAce},
                                           HazardRow{Stop, Roll, RightOfWay},
                                           HazardRow{SpeedLimit, EndOfLimit, RightOfWay}),
                         [](const auto& info) {
                           // Case names come from the hazard's display name, so SPEED LIMIT runs
                           // as HazardColumns.PartnersAndGuards/SPEED_LIMIT.
                           return testing::caseName(cardInfo(info.param.hazard).name);
                         });

TEST(CardTable, BlankCardCountsAsSafetyKind) {
  // The blank code counts with the safeties and is named by its identifier. Shown names keep the
  // table's spelling, spaces and hyphens included.
  EXPECT_EQ(kindOf(BlankCard), CardKind::Safety);
  EXPECT_EQ(cardInfo(BlankCard).name, "BlankCard");
  EXPECT_EQ(cardInfo(SpeedLimit).name, "SPEED LIMIT");
  EXPECT_EQ(cardInfo(PunctureProof).name, "PUNC-PROOF");
}

TEST(CardString, PositionsAreOneBasedAndRemovalClosesUp) {
  CardString s{Km25, Roll, Stop, Km200};
  EXPECT_EQ(s.length(), 4);
  EXPECT_EQ(s[1], Km25);
  EXPECT_EQ(s.top(), Km200);
  // Removing position 2 (Roll) moves Stop and Km200 down one place. find then reports 1-based
  // positions, and 0 for a code that is absent.
  s.remove(2);
  EXPECT_EQ(s, (CardString{Km25, Stop, Km200}));
  EXPECT_EQ(s.find(Stop), 2);
  EXPECT_EQ(s.find(Roll), 0);
  EXPECT_EQ(CardString{}.topOr(Stop), Stop);
}

TEST(CardString, HoldsUpTo255Codes) {
  CardString s;
  // Every one of the capacity's 255 appends must be kept and counted.
  for (int i = 0; i < CardString::capacity; ++i) {
    s.append(Roll);
  }
  EXPECT_EQ(s.length(), 255);
  EXPECT_EQ(s.count(Roll), 255);
}

TEST(Random, BelowZeroIsZeroBelowOneIsZeroButAdvances) {
  GameState state;
  state.randomSeed = 42;
  // A bound of 0 still returns 0 but steps the seed once: 42 becomes 42 × 134775813 + 1, modulo
  // 2^32.
  EXPECT_EQ(randomBelow(state, 0), 0);
  EXPECT_EQ(state.randomSeed, 42u * 134775813u + 1u);
  std::uint32_t before = state.randomSeed;
  EXPECT_EQ(randomBelow(state, 1), 0);
  EXPECT_NE(state.randomSeed, before);
}

TEST(Random, LinearCongruentialStep) {
  GameState state;
  state.randomSeed = 0;
  EXPECT_EQ(randomBelow(state, 65535), 0);  // state 1: 1 >> 16 = 0
  EXPECT_EQ(state.randomSeed, 1u);
  // From seed 1 the next seed is 134775814, whose high 16 bits are 2056, so the draw is 2056 %
  // 60000 = 2056.
  EXPECT_EQ(randomBelow(state, 60000), static_cast<int>((134775814u >> 16) % 60000));
}

TEST(Random, SameSeedSameSequence) {
  GameState a, b;
  a.randomSeed = b.randomSeed = 0xDEADBEEF;
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(randomBelow(a, 101), randomBelow(b, 101));
  }
}

TEST(Random, SeedRandomPacksTheTimeOfDay) {
  GameState state;
  seedRandom(state);
  // The low half of the seed holds hour and minute and the high half holds second and hundredths,
  // one byte each. Each bound checks that byte's range.
  std::uint32_t low = state.randomSeed & 0xFFFF, high = state.randomSeed >> 16;
  EXPECT_LT(low >> 8, 24u);      // hour
  EXPECT_LT(low & 0xFF, 60u);    // minute
  EXPECT_LT(high >> 8, 61u);     // second
  EXPECT_LT(high & 0xFF, 100u);  // hundredths
}

TEST(GameStateAtStart, DefaultsOfPart11) {
  GameState state;
  // A fresh state seats a face-up human and a face-down computer player, and it already holds a
  // non-null events listener.
  EXPECT_EQ(state.userSeat.name, "PCUSER");
  EXPECT_EQ(state.computerSeat.name, "HAL2001");
  EXPECT_TRUE(state.userSeat.humanControlled);
  EXPECT_TRUE(state.userSeat.faceUp);
  EXPECT_FALSE(state.computerSeat.humanControlled);
  EXPECT_FALSE(state.computerSeat.faceUp);
  EXPECT_FALSE(state.rolesReversed);
  EXPECT_TRUE(state.soundOn);
  EXPECT_TRUE(state.popOutOn);
  EXPECT_FALSE(state.tableDealt);
  EXPECT_NE(state.events, nullptr);
}

TEST(ResetForHand, ClearsPerHandFieldsOnly) {
  PlayerState seat;
  seat.name = "X";
  seat.hand = {Roll};
  seat.battlePile = {Roll};
  seat.speedPile = {SpeedLimit};
  seat.distancePile = {Km25};
  seat.safetyPile = {ExtraTank};
  seat.playableCards = {Roll};
  seat.twoHundredsPlayed = 1;
  seat.mileage = 25;
  seat.coupFourrePoints = 300;
  seat.hazardPending = true;
  seat.pendingHazard = Stop;
  seat.rightOfWayPlayed = true;
  seat.holdBack = true;
  seat.total = 1234;
  seat.stuck = true;
  seat.faceUp = true;
  // The piles, mileage, 200s count, coup fourré points and the three flags must be cleared. Name,
  // total, pendingHazard, playableCards, holdBack and faceUp must come through unchanged.
  resetForHand(seat);
  EXPECT_TRUE(seat.hand.empty() && seat.battlePile.empty() && seat.speedPile.empty() &&
              seat.distancePile.empty() && seat.safetyPile.empty());
  EXPECT_EQ(seat.twoHundredsPlayed, 0);
  EXPECT_EQ(seat.mileage, 0);
  EXPECT_EQ(seat.coupFourrePoints, 0);
  EXPECT_FALSE(seat.hazardPending || seat.rightOfWayPlayed || seat.stuck);
  EXPECT_EQ(seat.name, "X");
  EXPECT_EQ(seat.total, 1234);
  EXPECT_EQ(seat.pendingHazard, Stop);
  EXPECT_EQ(seat.playableCards, CardString{Roll});
  EXPECT_TRUE(seat.holdBack);
  EXPECT_TRUE(seat.faceUp);
}

}  // namespace
}  // namespace tolva

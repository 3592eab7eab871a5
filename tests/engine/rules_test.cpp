/*
 * Runs a table of rule cases through both canPlayCard and playableCodes, which must agree on each
 * case. It then checks that sortCards orders a hand by code. Each case builds a player and an
 * opponent from defaults, setting only the piles, mileage and count of 200s it names.
 */
#include "engine/rules.h"

#include <gtest/gtest.h>

#include "case_names.h"

namespace tolva {
namespace {

using enum CardCode;

// One situation: the card to try, the player's battle, speed and safety piles, mileage and 200s
// played, and the opponent's three piles. allowed is the expected answer.
struct RuleCase {
  const char* name;
  CardCode card;
  CardString playerBattle, playerSpeed, playerSafeties;
  int mileage = 0, twoHundreds = 0;
  CardString opponentBattle, opponentSpeed, opponentSafeties;
  bool allowed;
};

class CanPlayCard : public ::testing::TestWithParam<RuleCase> {};

TEST_P(CanPlayCard, Case) {
  const RuleCase& c = GetParam();
  PlayerState player, opponent;
  // Km25 fills position 1, so the card under test is always at position 2.
  player.hand = {Km25, c.card};
  player.battlePile = c.playerBattle;
  player.speedPile = c.playerSpeed;
  player.safetyPile = c.playerSafeties;
  player.mileage = static_cast<std::int16_t>(c.mileage);
  player.twoHundredsPlayed = static_cast<std::int16_t>(c.twoHundreds);
  opponent.battlePile = c.opponentBattle;
  opponent.speedPile = c.opponentSpeed;
  opponent.safetyPile = c.opponentSafeties;
  EXPECT_EQ(canPlayCard(2, player, opponent), c.allowed) << c.name;
  // The set of playable codes must give the same answer as asking about the single position.
  EXPECT_EQ(holdsCode(playableCodes(player, opponent), c.card), c.allowed) << c.name;
}

// A pile's last card is its top. So {Roll, FlatTire} is a player stopped by a flat tire, and
// {Roll, FlatTire, SpareTire} one who has repaired it and may roll again. The distance cases fix
// the limits. 650 + 50 may reach 700 but 650 + 75 may not. A speed limit allows 50 but not 100. A
// third 200 is refused, and so is a 200 at 525, though one at 500 is allowed.
const RuleCase ruleCases[] = {
    // Start of a hand: both battle piles empty.
    {"start Roll", Roll, {}, {}, {}, 0, 0, {}, {}, {}, true},
    {"start safety", DrivingAce, {}, {}, {}, 0, 0, {}, {}, {}, true},
    {"start SpeedLimit", SpeedLimit, {}, {}, {}, 0, 0, {}, {}, {}, true},
    {"start Stop", Stop, {}, {}, {}, 0, 0, {}, {}, {}, false},
    {"start OutOfGas", OutOfGas, {}, {}, {}, 0, 0, {}, {}, {}, false},
    {"start Gasoline", Gasoline, {}, {}, {}, 0, 0, {}, {}, {}, false},
    {"start EndOfLimit", EndOfLimit, {}, {}, {}, 0, 0, {}, {}, {}, false},
    {"start distance", Km25, {}, {}, {}, 0, 0, {}, {}, {}, false},
    // Hazards.
    {"hazard on rolling", Accident, {}, {}, {}, 0, 0, {Roll}, {}, {}, true},
    {"hazard on stopped", Accident, {}, {}, {}, 0, 0, {Roll, FlatTire}, {}, {}, false},
    {"hazard on remedied", Accident, {}, {}, {}, 0, 0, {Roll, FlatTire, SpareTire}, {}, {}, false},
    {"Stop on rolling", Stop, {}, {}, {}, 0, 0, {Roll}, {}, {}, true},
    {"Stop against RoW", Stop, {}, {}, {}, 0, 0, {Roll}, {}, {RightOfWay}, false},
    {"hazard against its safety", OutOfGas, {}, {}, {}, 0, 0, {Roll}, {}, {ExtraTank}, false},
    {"hazard against other safety", OutOfGas, {}, {}, {}, 0, 0, {Roll}, {}, {DrivingAce}, true},
    {"SpeedLimit on stopped", SpeedLimit, {}, {}, {}, 0, 0, {Roll, Stop}, {}, {}, true},
    {"SpeedLimit after EOL", SpeedLimit, {}, {}, {}, 0, 0, {}, {SpeedLimit, EndOfLimit}, {}, true},
    {"SpeedLimit on limited", SpeedLimit, {}, {}, {}, 0, 0, {Roll}, {SpeedLimit}, {}, false},
    {"SpeedLimit against RoW", SpeedLimit, {}, {}, {}, 0, 0, {}, {}, {RightOfWay}, false},
    // Remedies.
    {"Roll on Roll", Roll, {Roll}, {}, {}, 0, 0, {}, {}, {}, false},
    {"Roll on Stop", Roll, {Roll, Stop}, {}, {}, 0, 0, {}, {}, {}, true},
    {"Roll on OutOfGas", Roll, {Roll, OutOfGas}, {}, {}, 0, 0, {}, {}, {}, false},
    {"Roll on Gasoline", Roll, {Roll, OutOfGas, Gasoline}, {}, {}, 0, 0, {}, {}, {}, true},
    {"Gasoline on OutOfGas", Gasoline, {Roll, OutOfGas}, {}, {}, 0, 0, {}, {}, {}, true},
    {"Gasoline on FlatTire", Gasoline, {Roll, FlatTire}, {}, {}, 0, 0, {}, {}, {}, false},
    {"EOL empty speed pile", EndOfLimit, {Roll}, {}, {}, 0, 0, {}, {}, {}, false},
    {"EOL on SpeedLimit", EndOfLimit, {}, {SpeedLimit}, {}, 0, 0, {}, {}, {}, true},
    {"EOL on EOL", EndOfLimit, {}, {SpeedLimit, EndOfLimit}, {}, 0, 0, {}, {}, {}, false},
    // Distance.
    {"distance rolling", Km100, {Roll}, {}, {}, 0, 0, {}, {}, {}, true},
    {"distance stopped", Km25, {Roll, Stop}, {}, {}, 0, 0, {}, {}, {}, false},
    {"650 + 50", Km50, {Roll}, {}, {}, 650, 0, {}, {}, {}, true},
    {"650 + 75", Km75, {Roll}, {}, {}, 650, 0, {}, {}, {}, false},
    {"600 limited + 50", Km50, {Roll}, {SpeedLimit}, {}, 600, 0, {}, {}, {}, true},
    {"600 limited + 100", Km100, {Roll}, {SpeedLimit}, {}, 600, 0, {}, {}, {}, false},
    {"limit ended + 100", Km100, {Roll}, {SpeedLimit, EndOfLimit}, {}, 0, 0, {}, {}, {}, true},
    {"third 200", Km200, {Roll}, {}, {}, 100, 2, {}, {}, {}, false},
    {"second 200", Km200, {Roll}, {}, {}, 100, 1, {}, {}, {}, true},
    {"200 at 500", Km200, {Roll}, {}, {}, 500, 0, {}, {}, {}, true},
    {"200 at 525", Km200, {Roll}, {}, {}, 525, 0, {}, {}, {}, false},
};

// Each case is named from its description, so "650 + 75" runs as Rules/CanPlayCard.Case/650_75.
INSTANTIATE_TEST_SUITE_P(Rules, CanPlayCard, ::testing::ValuesIn(ruleCases), testing::NamedCase());

TEST(SortCards, AscendingKeepsEqualCodes) {
  CardString hand{Km200, Roll, Roll, OutOfGas, RightOfWay};
  sortCards(hand);
  // Ascending code order puts OutOfGas before Roll, Km200 and RightOfWay, and both copies of Roll
  // stay in the hand.
  EXPECT_EQ(hand, (CardString{OutOfGas, Roll, Roll, Km200, RightOfWay}));
}

TEST(SortCards, EmptyAndSingleUnchanged) {
  // Zero cards and one card are already in order and must come through unchanged.
  CardString empty, one{Stop};
  sortCards(empty);
  sortCards(one);
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(one, CardString{Stop});
}

}  // namespace
}  // namespace tolva

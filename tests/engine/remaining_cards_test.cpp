#include "engine/remaining_cards.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/random.h"

namespace tolva {
namespace {

// A pile of `length` cards whose codes say nothing of their positions' order.
CardString pileOf(int length) {
  CardString pile;
  for (int i = 0; i < length; ++i) {
    pile.append(cardCode((i * 7) % playingCardCodes));
  }
  return pile;
}

class RemainingCardsLength : public ::testing::TestWithParam<int> {};

// Takes every card from random positions and compares with taking it out of a card string and
// closing the gap, at every length around the word and byte boundaries.
TEST_P(RemainingCardsLength, TakesWhatClosingTheGapWouldTake) {
  const CardString pile = pileOf(GetParam());
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    std::uint32_t generator = seed;
    CardString closing = pile;
    RemainingCards remaining(pile);
    while (!closing.empty()) {
      ASSERT_EQ(remaining.length(), closing.length());
      const int r = randomBelow(generator, static_cast<std::uint16_t>(closing.length())) + 1;
      ASSERT_EQ(remaining.take(r), closing[r]) << "seed " << seed << ", position " << r;
      closing.remove(r);
    }
    EXPECT_TRUE(remaining.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Lengths, RemainingCardsLength,
                         ::testing::Values(1, 7, 8, 9, 63, 64, 65, 101, 127, 128),
                         [](const auto& info) { return "Length" + std::to_string(info.param); });

TEST(RemainingCards, TakingFirstAndLastFollowsThePileOrder) {
  CardString pile{CardCode::Km25, CardCode::Stop, CardCode::Roll, CardCode::RightOfWay};
  RemainingCards remaining(pile);
  EXPECT_EQ(remaining.take(4), CardCode::RightOfWay);
  EXPECT_EQ(remaining.take(1), CardCode::Km25);
  EXPECT_EQ(remaining.take(2), CardCode::Roll);
  EXPECT_EQ(remaining.take(1), CardCode::Stop);
  EXPECT_TRUE(remaining.empty());
}

}  // namespace
}  // namespace tolva

// Golden screens of the game (golden_screen.h): the title box, the table as seed 7 deals it and
// the score sheet of that hand. The help book's pages have their own (golden_help_pages_test.cpp).

#include "golden_screen.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace tolva {
namespace {

constexpr std::uint32_t DealSeed = 7;

TEST_F(GoldenScreen, TitleBox) {
  capture();
  expectScreen("title_box");
}

TEST_F(GoldenScreen, TableAsSeedSevenDealsIt) {
  startGame(DealSeed);
  act([this] { screen.move(470, 300); });  // the pointer off the cards
  capture();
  expectScreen("table_seed_7");
}

TEST_F(GoldenScreen, ScoreSheetOfSeedSevensFirstHand) {
  startGame(DealSeed);
  playHandOut();
  capture();
  expectScreen("score_sheet_seed_7");
}

}  // namespace
}  // namespace tolva

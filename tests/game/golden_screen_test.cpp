// A few whole screens of the real program on the headless backend, compared pixel for pixel with
// the PNGs under tests/golden/screens: the title box, the table as seed 7 deals it, the score
// sheet of that hand and the first help page. On a difference the screen as drawn is saved beside
// the expected one as <name>.actual.png; `make accept-golden-screens` accepts it.

#include "golden_screen.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "game/game_menus.h"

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

TEST_F(GoldenScreen, FirstHelpPage) {
  startGame(DealSeed);
  chooseMenuItem(InfoMenu, 3);
  capture();
  expectScreen("help_page_1");
}

}  // namespace
}  // namespace tolva

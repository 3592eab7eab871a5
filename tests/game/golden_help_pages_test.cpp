// Every page of the help book as golden screens (golden_screen.h): the book opened over the table
// as seed 7 deals it, then turned with NEXT to the page.

#include <gtest/gtest.h>

#include <string>

#include "game/game_menus.h"
#include "golden_screen.h"
#include "help/help_pages.h"

namespace tolva {
namespace {

constexpr std::uint32_t DealSeed = 7;
// NEXT on the page's button bar, with the page at (15, 25)-(624, 334).
constexpr int NextX = 581;
constexpr int NextY = 320;

class GoldenHelpPage : public GoldenScreen, public ::testing::WithParamInterface<int> {};

TEST_P(GoldenHelpPage, Shows) {
  startGame(DealSeed);
  chooseMenuItem(InfoMenu, 3);  // "How to Play TolvaKeruan  "
  for (int page = 1; page < GetParam(); ++page) {
    act([this] { screen.move(NextX, NextY).press().after(1).release(); });
  }
  capture();
  expectScreen("help_page_" + std::to_string(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(GoldenScreen, GoldenHelpPage, ::testing::Range(1, HelpPageCount + 1),
                         [](const auto& info) { return "Page" + std::to_string(info.param); });

}  // namespace
}  // namespace tolva

// The soak: autoplay through 200 whole games on the headless backend. Cards stay conserved, each
// deal leaves the table's windows alone on the stack, and the most heap a game needs stays flat
// from the tenth game on. The sanitizer build runs it under LeakSanitizer, which fails the test
// program if anything is leaked at its end.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iostream>
#include <vector>

#include "game_test_support.h"
#include "game_watch.h"

namespace tolva {
namespace {

constexpr int Games = 200;
constexpr std::size_t SettledFrom = 10;  // games
constexpr std::size_t Margin = std::size_t{64} * 1024;

TEST_F(GameTest, AutoplayOfTwoHundredGamesKeepsItsMemoryFlat) {
  GameWatch watch;
  watch.atDeal = [this] { screen.clearTones(); };  // the tone log would grow all through the soak
  screen.setTimeLimit(24ULL * 3600 * 1000);        // virtual: each hand ends with a 3 s pause
  act([&] { watch.attach(currentGame()); });
  startGame(11);
  autoplayGames(Games);
  ASSERT_TRUE(runProgram().scriptEnded);

  const std::vector<std::size_t>& peaks = watch.peakHeapOfGame;
  ASSERT_GE(peaks.size(), static_cast<std::size_t>(Games));
  const std::size_t settled =
      *std::max_element(peaks.begin(), peaks.begin() + static_cast<long>(SettledFrom));
  const std::size_t highest = *std::max_element(peaks.begin() + SettledFrom, peaks.end());
  std::cout << peaks.size() << " games, " << watch.deals << " deals, " << watch.plays
            << " plays; peak heap " << settled << " bytes in the first " << SettledFrom
            << " games, " << highest << " after\n";
  EXPECT_LE(highest, settled + Margin);
}

}  // namespace
}  // namespace tolva

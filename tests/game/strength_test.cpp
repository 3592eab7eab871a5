// The computer players' strength on a few fixed deals, each played twice in each seat: once by
// the player under test and once by the classic player, against the same opponent. Each figure
// holds with a clear margin on these deals; a fault that weakens a player's judgement shows here.

#include <gtest/gtest.h>

#include <vector>

#include "game/simulate_paired.h"

namespace tolva {
namespace {

long long winsOfTested(const std::vector<PairedDeal>& deals) {
  long long wins = 0;
  for (const PairedDeal& deal : deals) {
    wins += deal.testedAsUser.winner == SeatId::User ? 1 : 0;
    wins += deal.testedAsComputer.winner == SeatId::Computer ? 1 : 0;
  }
  return wins;
}

TEST(Strength, TheExpertOutscoresTheClassicPlayerInItsSeat) {
  const std::vector<PairedDeal> deals =
      playPairedDeals(1, 6, OpponentKind::Expert, OpponentKind::Classic, 1);
  EXPECT_GE(gainInGamesWon(deals, PairedSeats::Both).mean, 0);
  // About +75 points a hand on these deals; choosing its moves by the worst gain in the screening
  // brings that below zero, and taking the worst challenger to -200.
  EXPECT_GE(gainInPointsPerHand(deals, PairedSeats::Both).mean, 25);
}

TEST(Strength, TheClassicPlayerBeatsTheErraticOne) {
  const std::vector<PairedDeal> deals =
      playPairedDeals(1, 12, OpponentKind::Classic, OpponentKind::Erratic, 1);
  EXPECT_GE(winsOfTested(deals), 15) << "of 24 games";
}

}  // namespace
}  // namespace tolva

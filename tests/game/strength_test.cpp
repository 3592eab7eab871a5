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
      playPairedDeals(4, 12, OpponentKind::Expert, OpponentKind::Classic, 1);
  // On these deals the Expert wins one game more than the classic player in its seats and gains
  // about +60 points a hand. Screening its moves by the worst gain leaves it no better than the
  // classic player (+6 points a hand, as many games), and taking the worst challenger far worse.
  EXPECT_GT(gainInGamesWon(deals, PairedSeats::Both).mean, 0);
  EXPECT_GE(gainInPointsPerHand(deals, PairedSeats::Both).mean, 30);
}

TEST(Strength, TheClassicPlayerBeatsTheErraticOne) {
  const std::vector<PairedDeal> deals =
      playPairedDeals(1, 12, OpponentKind::Classic, OpponentKind::Erratic, 1);
  EXPECT_GE(winsOfTested(deals), 15) << "of 24 games";
}

}  // namespace
}  // namespace tolva

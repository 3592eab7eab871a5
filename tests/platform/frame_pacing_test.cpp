#include "platform/frame_pacing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolva {
namespace {

// A virtual clock runs the seven 18 ms pauses of a card slide, each after drawing a frame, with
// presents of a given cost (the window has shown a frame before, so the cost is known): a present
// is made only when it fits before the pause's deadline, and the pause then waits out the rest.
// Returns the starts of the pauses.
std::vector<std::uint64_t> slideSteps(std::uint64_t presentCost) {
  FramePacing pacing(16'667);
  pacing.presented(0, presentCost);
  std::uint64_t clock = 100'000;
  std::vector<std::uint64_t> starts;
  for (int frame = 0; frame < 7; ++frame) {
    starts.push_back(clock);
    const std::uint64_t deadline = clock + 18'000;
    if (pacing.fits(clock, deadline)) {
      pacing.presented(clock, clock + presentCost);
      clock += presentCost;
    }
    clock = std::max(clock, deadline);
  }
  return starts;
}

class PresentCost : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(PresentCost, PausesHoldTheirDeadlinesWhateverPresentingCosts) {
  const std::vector<std::uint64_t> starts = slideSteps(GetParam());
  for (std::size_t i = 1; i < starts.size(); ++i) {
    EXPECT_EQ(starts[i] - starts[i - 1], 18'000u) << "step " << i;
  }
}

// 2 ms: SDL's software renderer; 21 ms: two passes on a software rasteriser; 40 ms: a stall.
INSTANTIATE_TEST_SUITE_P(FramePacing, PresentCost, ::testing::Values(0u, 2'000u, 21'000u, 40'000u),
                         [](const auto& info) {
                           return "Present" + std::to_string(info.param) + "us";
                         });

TEST(FramePacing, CheapPresentsShowEveryFrameOfASlide) {
  FramePacing pacing(16'667);
  std::uint64_t clock = 0;
  int shown = 0;
  for (int frame = 0; frame < 7; ++frame) {
    const std::uint64_t deadline = clock + 18'000;
    if (pacing.fits(clock, deadline)) {
      pacing.presented(clock, clock + 2'000);
      ++shown;
    }
    clock = deadline;
  }
  EXPECT_EQ(shown, 7);
}

TEST(FramePacing, AtMostOneFrameARefresh) {
  FramePacing pacing(16'667);
  EXPECT_TRUE(pacing.fits(0, std::nullopt));
  pacing.presented(1'000, 3'000);
  EXPECT_FALSE(pacing.fits(10'000, std::nullopt));
  EXPECT_EQ(pacing.untilNextFrame(10'000), 7'667u);
  EXPECT_TRUE(pacing.fits(17'667, std::nullopt));
  EXPECT_FALSE(pacing.fits(17'667, 18'000));  // a 2 ms present would end after the deadline
}

}  // namespace
}  // namespace tolva

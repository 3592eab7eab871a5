#include "platform/speaker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tolva {
namespace {

constexpr int Rate = 48000;

std::vector<float> renderSamples(SquareWaveSpeaker& speaker, std::size_t count) {
  std::vector<float> samples(count);
  speaker.render(samples);
  return samples;
}

float peakOf(const std::vector<float>& samples) {
  float peak = 0.0F;
  for (const float sample : samples) {
    peak = std::max(peak, std::abs(sample));
  }
  return peak;
}

TEST(SpeakerTest, SilentUntilAFrequencyIsSet) {
  SquareWaveSpeaker speaker(Rate, 100);
  EXPECT_EQ(peakOf(renderSamples(speaker, 1000)), 0.0F);
}

TEST(SpeakerTest, FullVolumeIsAboutMinusTwelveDecibels) {
  SquareWaveSpeaker speaker(Rate, 100);
  speaker.setFrequency(500);
  renderSamples(speaker, 4800);  // let the filter settle
  const float peak = peakOf(renderSamples(speaker, 4800));
  const double decibels = 20.0 * std::log10(peak);
  EXPECT_NEAR(decibels, -12.0, 1.5);

  SquareWaveSpeaker quieter(Rate, 50);
  quieter.setFrequency(500);
  renderSamples(quieter, 4800);
  EXPECT_NEAR(peakOf(renderSamples(quieter, 4800)), peak / 2, 0.01);

  SquareWaveSpeaker muted(Rate, 0);
  muted.setFrequency(500);
  EXPECT_EQ(peakOf(renderSamples(muted, 4800)), 0.0F);
}

TEST(SpeakerTest, HighCuesAreSofterThanLowOnes) {
  SquareWaveSpeaker low(Rate, 100);
  SquareWaveSpeaker high(Rate, 100);
  low.setFrequency(500);
  high.setFrequency(12000);
  renderSamples(low, 4800);
  renderSamples(high, 4800);
  EXPECT_LT(peakOf(renderSamples(high, 4800)), peakOf(renderSamples(low, 4800)) / 2);
}

// A change of frequency or a stop never makes the output jump: no clicks.
TEST(SpeakerTest, ChangesAreContinuous) {
  SquareWaveSpeaker speaker(Rate, 100);
  std::vector<float> all;
  for (const int hertz : {0, 700, 1300, 0, 10000, 500, 0}) {
    speaker.setFrequency(hertz);
    const std::vector<float> part = renderSamples(speaker, 331);
    all.insert(all.end(), part.begin(), part.end());
  }
  float largestStep = 0.0F;
  for (std::size_t i = 1; i < all.size(); ++i) {
    largestStep = std::max(largestStep, std::abs(all[i] - all[i - 1]));
  }
  EXPECT_LT(largestStep, 0.5F * 0.5F);  // well under a full swing of the 0.25 peak wave
}

}  // namespace
}  // namespace tolva

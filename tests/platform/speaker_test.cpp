#include "platform/speaker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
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
  speaker.setFrequency(500, 0);
  renderSamples(speaker, 4800);  // let the filter settle
  const float peak = peakOf(renderSamples(speaker, 4800));
  const double decibels = 20.0 * std::log10(peak);
  EXPECT_NEAR(decibels, -12.0, 1.5);

  SquareWaveSpeaker quieter(Rate, 50);
  quieter.setFrequency(500, 0);
  renderSamples(quieter, 4800);
  EXPECT_NEAR(peakOf(renderSamples(quieter, 4800)), peak / 2, 0.01);

  SquareWaveSpeaker muted(Rate, 0);
  muted.setFrequency(500, 0);
  EXPECT_EQ(peakOf(renderSamples(muted, 4800)), 0.0F);
}

TEST(SpeakerTest, HighCuesAreSofterThanLowOnes) {
  SquareWaveSpeaker low(Rate, 100);
  SquareWaveSpeaker high(Rate, 100);
  low.setFrequency(500, 0);
  high.setFrequency(12000, 0);
  renderSamples(low, 4800);
  renderSamples(high, 4800);
  EXPECT_LT(peakOf(renderSamples(high, 4800)), peakOf(renderSamples(low, 4800)) / 2);
}

// A change of frequency or a stop never makes the output jump: no clicks.
TEST(SpeakerTest, ChangesAreContinuous) {
  SquareWaveSpeaker speaker(Rate, 100);
  std::vector<float> all;
  std::uint64_t ms = 0;
  for (const int hertz : {0, 700, 1300, 0, 10000, 500, 0}) {
    speaker.setFrequency(hertz, ms);
    ms += 7;  // about the 331 samples rendered
    const std::vector<float> part = renderSamples(speaker, 331);
    all.insert(all.end(), part.begin(), part.end());
  }
  float largestStep = 0.0F;
  for (std::size_t i = 1; i < all.size(); ++i) {
    largestStep = std::max(largestStep, std::abs(all[i] - all[i - 1]));
  }
  EXPECT_LT(largestStep, 0.5F * 0.5F);  // well under a full swing of the 0.25 peak wave
}

// The program's changes of frequency as (moment in ms, hertz), played as the program would make
// them while the audio thread renders buffers of 512 samples: before each buffer, the changes
// the program has made by then are queued.
std::vector<float> playAlongside(const std::vector<std::pair<std::uint64_t, int>>& changes,
                                 std::uint64_t totalMs) {
  constexpr std::size_t Buffer = 512;
  SquareWaveSpeaker speaker(Rate, 100);
  std::vector<float> all;
  std::size_t next = 0;
  std::vector<float> buffer(Buffer);
  while (all.size() * 1000 < totalMs * Rate) {
    const std::uint64_t nowMs = all.size() * 1000 / Rate + 3;  // the program runs a little ahead
    for (; next < changes.size() && changes[next].first <= nowMs; ++next) {
      speaker.setFrequency(changes[next].second, changes[next].first);
    }
    speaker.render(buffer);
    all.insert(all.end(), buffer.begin(), buffer.end());
  }
  return all;
}

// A stretch of sound: where it starts and how many samples it lasts.
struct Burst {
  std::size_t start = 0;
  std::size_t length = 0;
};

// Runs of audible samples; the dips of the wave through zero (shorter than 1 ms) do not split
// them.
std::vector<Burst> burstsOf(const std::vector<float>& samples) {
  constexpr float Audible = 0.02F;
  constexpr std::size_t LongestDip = Rate / 1000;
  std::vector<Burst> bursts;
  std::size_t quiet = LongestDip;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (std::abs(samples[i]) < Audible) {
      ++quiet;
      continue;
    }
    if (quiet >= LongestDip) {
      bursts.push_back({i, 0});
    }
    quiet = 0;
    bursts.back().length = i + 1 - bursts.back().start;
  }
  return bursts;
}

// How often the wave changes sign in samples [from, to).
int signChanges(const std::vector<float>& samples, std::size_t from, std::size_t to) {
  int changes = 0;
  for (std::size_t i = from + 1; i < to; ++i) {
    changes += (samples[i - 1] < 0.0F) != (samples[i] < 0.0F) ? 1 : 0;
  }
  return changes;
}

// The ticks of the autoplay pause: 20 tones of 10 ms, shorter than a buffer, a few ms apart.
TEST(SpeakerTest, EveryShortTickSoundsForItsWholeLengthAndApart) {
  std::vector<std::pair<std::uint64_t, int>> changes;
  for (std::uint64_t tick = 0; tick < 20; ++tick) {
    const std::uint64_t start = 100 + tick * 13;
    changes.emplace_back(start, 500);
    changes.emplace_back(start + 10, 0);
  }
  const std::vector<float> samples = playAlongside(changes, 500);
  const std::vector<Burst> bursts = burstsOf(samples);
  ASSERT_EQ(bursts.size(), 20u);
  for (const Burst& burst : bursts) {
    SCOPED_TRACE(testing::Message() << "burst at sample " << burst.start);
    EXPECT_NEAR(static_cast<double>(burst.length), 10.0 * Rate / 1000, 8);
    EXPECT_NEAR(signChanges(samples, burst.start, burst.start + burst.length), 10, 1);
  }
  for (std::size_t i = 1; i < bursts.size(); ++i) {
    EXPECT_NEAR(static_cast<double>(bursts[i].start - bursts[i - 1].start), 13.0 * Rate / 1000, 8);
  }
}

// The end-of-hand sweep: 91 beeps of 50 ms back to back, 700 Hz up to 3100 Hz seven times over.
// They make one stretch of sound, each beep in its own 50 ms at its own pitch.
TEST(SpeakerTest, BeepsBackToBackKeepTheirLengthsAndPitches) {
  std::vector<std::pair<std::uint64_t, int>> changes;
  std::vector<int> pitches;
  std::uint64_t ms = 20;
  for (int run = 0; run < 7; ++run) {
    for (int hertz = 700; hertz <= 3100; hertz += 200) {
      changes.emplace_back(ms, hertz);
      changes.emplace_back(ms + 50, 0);
      pitches.push_back(hertz);
      ms += 50;
    }
  }
  const std::vector<float> samples = playAlongside(changes, ms + 100);
  const std::vector<Burst> bursts = burstsOf(samples);
  ASSERT_EQ(bursts.size(), 1u);
  constexpr std::size_t Beep = 50 * Rate / 1000;
  EXPECT_NEAR(static_cast<double>(bursts[0].length), 91.0 * Beep, 8);
  constexpr std::size_t Margin = Rate / 500;  // 2 ms either side of each boundary
  for (std::size_t k = 0; k < pitches.size(); ++k) {
    SCOPED_TRACE(testing::Message() << "beep " << k + 1);
    const std::size_t from = bursts[0].start + k * Beep + Margin;
    const double expected = 2.0 * pitches[k] * static_cast<double>(Beep - 2 * Margin) / Rate;
    EXPECT_NEAR(signChanges(samples, from, from + Beep - 2 * Margin), expected, 2);
  }
}

// The audio device closes once the speaker rests and opens again for the next tone: rendering
// stops for seconds, and the tone set then still starts whole, at the start of the next buffer.
TEST(SpeakerTest, RestsAfterASilenceAndATonePlaysWholeAfterTheRest) {
  SquareWaveSpeaker speaker(Rate, 100);
  EXPECT_TRUE(speaker.atRest());
  speaker.setFrequency(500, 0);
  EXPECT_FALSE(speaker.atRest());  // set, not rendered yet
  speaker.setFrequency(0, 50);
  std::vector<float> buffer(512);
  std::uint64_t rendered = 0;
  while (!speaker.atRest()) {
    speaker.render(buffer);
    rendered += buffer.size();
    ASSERT_LT(rendered, 3u * Rate) << "never at rest";
  }
  EXPECT_GE(rendered * 1000 / Rate, 50 + SquareWaveSpeaker::RestAfterMs);

  speaker.setFrequency(700, 12'000);  // ten seconds later, with nothing rendered meanwhile
  EXPECT_FALSE(speaker.atRest());
  speaker.setFrequency(0, 12'030);
  std::vector<float> after;
  for (int i = 0; i < 20; ++i) {
    speaker.render(buffer);
    after.insert(after.end(), buffer.begin(), buffer.end());
  }
  const std::vector<Burst> bursts = burstsOf(after);
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_NEAR(static_cast<double>(bursts[0].start), 512.0, 8);
  EXPECT_NEAR(static_cast<double>(bursts[0].length), 30.0 * Rate / 1000, 8);
  EXPECT_NEAR(signChanges(after, bursts[0].start, bursts[0].start + bursts[0].length),
              2.0 * 700 * 30 / 1000, 2);
  EXPECT_FALSE(speaker.atRest());  // rendered, but silent for less than RestAfterMs
}

// The queue exactly full takes its last change; one more is dropped, and the changes before it
// stay as they were. Nothing is rendered while the changes are set: silences a millisecond apart,
// then a tone as the last change.
TEST(SpeakerTest, AFullQueueDropsOnlyTheChangesBeyondIt) {
  for (const std::size_t changes : {SquareWaveSpeaker::QueueSize - 1, SquareWaveSpeaker::QueueSize,
                                    SquareWaveSpeaker::QueueSize + 1}) {
    SquareWaveSpeaker speaker(Rate, 100);
    for (std::uint64_t k = 0; k + 1 < changes; ++k) {
      speaker.setFrequency(0, k);
    }
    speaker.setFrequency(500, changes - 1);
    float peak = 0.0F;
    for (std::size_t rendered = 0; rendered < 2 * changes * Rate / 1000; rendered += 512) {
      peak = std::max(peak, peakOf(renderSamples(speaker, 512)));
    }
    EXPECT_EQ(peak > 0.1F, changes <= SquareWaveSpeaker::QueueSize) << changes << " changes";
  }
}

}  // namespace
}  // namespace tolva

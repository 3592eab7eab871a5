#include "platform/speaker.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tolva {

namespace {

constexpr float FullVolumePeak = 0.25F;  // -12 dBFS
constexpr double LowPassHertz = 4000.0;

// Smooths a step at phase 0 over the neighbouring samples (polynomial band-limited step), so a
// 10 kHz square does not fold its harmonics back as audible whistles.
double bandLimitedStep(double phase, double increment) {
  if (phase < increment) {
    const double t = phase / increment;
    return t + t - t * t - 1.0;
  }
  if (phase > 1.0 - increment) {
    const double t = (phase - 1.0) / increment;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

SquareWaveSpeaker::SquareWaveSpeaker(int sampleRate, int volume)
    : sampleRate_(std::max(sampleRate, 1)),
      peak_(FullVolumePeak * static_cast<float>(std::clamp(volume, 0, 100)) / 100.0F),
      smoothing_(static_cast<float>(
          1.0 - std::exp(-2.0 * std::numbers::pi * LowPassHertz / sampleRate_))) {}

void SquareWaveSpeaker::render(std::span<float> samples) {
  const int hertz = frequency();
  const bool audible = hertz > 0 && hertz < sampleRate_ / 2;
  const double increment = audible ? static_cast<double>(hertz) / sampleRate_ : 0.0;
  for (float& sample : samples) {
    float target = 0.0F;
    if (audible) {
      double wave = phase_ < 0.5 ? 1.0 : -1.0;
      wave += bandLimitedStep(phase_, increment);
      wave -= bandLimitedStep(std::fmod(phase_ + 0.5, 1.0), increment);
      target = static_cast<float>(wave) * peak_;
      phase_ += increment;
      if (phase_ >= 1.0) {
        phase_ -= 1.0;
      }
    }
    filtered_ += smoothing_ * (target - filtered_);
    sample = filtered_;
  }
}

}  // namespace tolva

#include "platform/speaker.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tolva {

namespace {

constexpr float FullVolumePeak = 0.25F;  // -12 dBFS
constexpr double LowPassHertz = 4000.0;
// The longest silence between two sounds that is kept exactly; a longer one may lose a little.
constexpr std::uint64_t KeptSilenceMs = 50;
// Below this the low-pass's decay after a tone is inaudible.
constexpr float RestLevel = 1e-5F;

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

void SquareWaveSpeaker::setFrequency(int hertz, std::uint64_t atMilliseconds) {
  const std::size_t tail = tail_.load(std::memory_order_relaxed);
  if (tail - head_.load(std::memory_order_acquire) >= QueueSize) {
    return;
  }
  queue_[tail % QueueSize] = {atMilliseconds * static_cast<std::uint64_t>(sampleRate_) / 1000,
                              hertz};
  tail_.store(tail + 1, std::memory_order_release);
}

bool SquareWaveSpeaker::takeChange(Change& change) {
  const std::size_t head = head_.load(std::memory_order_relaxed);
  if (head == tail_.load(std::memory_order_acquire)) {
    return false;
  }
  change = queue_[head % QueueSize];
  head_.store(head + 1, std::memory_order_release);
  return true;
}

// Every change keeps its distance from the one before, as the program asked, so no tone is ever
// shortened; one that comes too late for its place is rendered at once and shifts the rest of the
// run with it. A sound that starts after a silence keeps that too, unless it is late or more than
// a buffer ahead of the next buffer: then it is placed at the start of the next buffer (one buffer
// later than the program asked, so the changes the program makes until then arrive in time for
// their places), still after the silence the program asked, up to KeptSilenceMs. So the sound
// stays in step with the picture, and ticks close together stay apart.
void SquareWaveSpeaker::schedule(const Change& change, std::uint64_t nextBuffer,
                                 std::uint64_t bufferLength) {
  const auto ideal = static_cast<std::int64_t>(change.stamp) + shift_;
  const auto now = static_cast<std::int64_t>(position_);
  std::int64_t at = std::max(ideal, now);
  const bool outOfStep =
      ideal < now || ideal > static_cast<std::int64_t>(nextBuffer + bufferLength);
  if (hertz_ == 0 && (!heardAny_ || outOfStep)) {
    const std::uint64_t asked = change.stamp > last_.stamp ? change.stamp - last_.stamp : 0;
    const std::uint64_t kept =
        std::min(asked, static_cast<std::uint64_t>(sampleRate_) * KeptSilenceMs / 1000);
    at = static_cast<std::int64_t>(heardAny_ ? std::max(nextBuffer, lastAt_ + kept) : nextBuffer);
  }
  shift_ = at - static_cast<std::int64_t>(change.stamp);
  next_ = change;
  nextAt_ = static_cast<std::uint64_t>(at);
  pending_ = true;
}

void SquareWaveSpeaker::render(std::span<float> samples) {
  const std::uint64_t bufferStart = position_;
  const std::uint64_t end = bufferStart + samples.size();
  while (position_ < end) {
    Change change;
    if (!pending_ && takeChange(change)) {
      schedule(change, end, samples.size());
    }
    const std::uint64_t until = pending_ ? std::clamp(nextAt_, position_, end) : end;
    renderRun(samples.subspan(static_cast<std::size_t>(position_ - bufferStart),
                              static_cast<std::size_t>(until - position_)));
    position_ = until;
    if (pending_ && position_ >= nextAt_) {
      hertz_ = next_.hertz;
      last_ = next_;
      lastAt_ = nextAt_;
      heardAny_ = true;
      pending_ = false;
    }
  }
  const std::uint64_t restSamples = static_cast<std::uint64_t>(sampleRate_) * RestAfterMs / 1000;
  const bool resting = !pending_ && hertz_ == 0 && std::abs(filtered_) < RestLevel &&
                       (!heardAny_ || position_ >= lastAt_ + restSamples);
  restedAt_.store(resting ? head_.load(std::memory_order_relaxed) : NotAtRest,
                  std::memory_order_release);
}

void SquareWaveSpeaker::renderRun(std::span<float> samples) {
  const bool audible = hertz_ > 0 && hertz_ < sampleRate_ / 2;
  const double increment = audible ? static_cast<double>(hertz_) / sampleRate_ : 0.0;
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

#pragma once
// The PC speaker as a sound source: a square wave at the frequency the program sets, with a
// continuous phase across frequency changes, band-limited edges and a gentle low-pass so the
// highest cues do not pierce. The audio thread renders it; the program only sets the frequency.

#include <atomic>
#include <span>

namespace tolva {

class SquareWaveSpeaker {
 public:
  // `volume` 0-100; 100 puts the wave's peak at about -12 dBFS.
  SquareWaveSpeaker(int sampleRate, int volume);

  // 0 silences it. Safe to call from any thread.
  void setFrequency(int hertz) { hertz_.store(hertz, std::memory_order_relaxed); }
  int frequency() const { return hertz_.load(std::memory_order_relaxed); }

  // Fills `samples` (mono, -1..1) with the next stretch of sound.
  void render(std::span<float> samples);

 private:
  std::atomic<int> hertz_{0};
  int sampleRate_;
  float peak_;
  float smoothing_;  // one-pole low-pass coefficient
  double phase_ = 0.0;
  float filtered_ = 0.0F;
};

}  // namespace tolva

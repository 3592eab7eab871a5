#pragma once
// The PC speaker as a sound source: a square wave at the frequency the program sets, with a
// continuous phase across frequency changes, band-limited edges and a gentle low-pass so the
// highest cues do not pierce.
//
// The program thread stamps every change of frequency with its own clock and puts it in a queue;
// the audio thread renders the changes at their exact sample, keeping the time between them as
// the program asked. So a tone shorter than one audio buffer still sounds for its whole length,
// in order, and a tone is never merged into the next or cut short by it. Each run of sound after a
// silence starts one buffer after it was asked for, which keeps the sound in step with the
// picture.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>

namespace tolva {

class SquareWaveSpeaker {
 public:
  // `volume` 0-100; 100 puts the wave's peak at about -12 dBFS.
  SquareWaveSpeaker(int sampleRate, int volume);

  // The frequency from the program's moment `atMilliseconds` on; 0 silences it. Called by one
  // thread (the program's), with moments that never go back. A change that finds the queue full
  // (a backlog of seconds of tones) is dropped.
  void setFrequency(int hertz, std::uint64_t atMilliseconds);

  // Fills `samples` (mono, -1..1) with the next stretch of sound. Called by one thread (the
  // audio thread); it takes no lock and allocates nothing.
  void render(std::span<float> samples);

  // Every change set so far has been rendered, and the last stretch rendered ended in a silence
  // that has lasted RestAfterMs, its sound died away: the audio device may stop rendering (and
  // the audio thread end) without a click, and a tone set after it starts again starts as one
  // after a long silence does, whole, at the start of the next buffer. Called by the program
  // thread.
  bool atRest() const {
    return restedAt_.load(std::memory_order_acquire) == tail_.load(std::memory_order_relaxed);
  }
  static constexpr std::uint64_t RestAfterMs = 1000;

  int sampleRate() const { return sampleRate_; }

  // How many changes the queue holds before the audio thread takes them.
  static constexpr std::size_t QueueSize = 1024;

 private:
  struct Change {
    std::uint64_t stamp = 0;  // the program's moment, in samples
    int hertz = 0;
  };

  bool takeChange(Change& change);
  void schedule(const Change& change, std::uint64_t nextBuffer, std::uint64_t bufferLength);
  void renderRun(std::span<float> samples);

  int sampleRate_;
  float peak_;
  float smoothing_;  // one-pole low-pass coefficient

  // The queue from the program thread to the audio thread.
  std::array<Change, QueueSize> queue_{};
  std::atomic<std::size_t> head_{0};  // next to take; written by the audio thread
  std::atomic<std::size_t> tail_{0};  // next to fill; written by the program thread
  // The changes taken when a render last ended at rest (NotAtRest when it did not).
  static constexpr std::size_t NotAtRest = ~std::size_t{0};
  std::atomic<std::size_t> restedAt_{0};

  // The audio thread's own state.
  std::uint64_t position_ = 0;  // samples rendered so far
  int hertz_ = 0;
  bool pending_ = false;  // `next_` waits for its sample
  Change next_;
  std::uint64_t nextAt_ = 0;
  std::int64_t shift_ = 0;  // from the program's moments to the rendered samples
  Change last_;             // the change rendered last, and where
  std::uint64_t lastAt_ = 0;
  bool heardAny_ = false;
  double phase_ = 0.0;
  float filtered_ = 0.0F;
};

}  // namespace tolva

#pragma once
// When a window may show a frame: at most one a display refresh, and during a wait only when
// presenting, at what the last present cost, still ends before the wait's deadline. So every
// wait ends on its own deadline, counted from when it was asked, however long presenting takes.
// Times are microseconds on any steady clock.

#include <cstdint>
#include <optional>

namespace tolva {

class FramePacing {
 public:
  explicit FramePacing(std::uint64_t refreshMicroseconds) : refresh_(refreshMicroseconds) {}

  // How long from `now` until the next frame may be shown (0: now).
  std::uint64_t untilNextFrame(std::uint64_t now) const {
    const std::uint64_t due = lastStart_ + refresh_;
    return presented_ && due > now ? due - now : 0;
  }
  // Whether a frame shown at `now` would be finished by `deadline` (none: no wait is running).
  bool fits(std::uint64_t now, std::optional<std::uint64_t> deadline) const {
    return untilNextFrame(now) == 0 && (!deadline || now + lastCost_ <= *deadline);
  }
  // A frame was shown from `start` to `end`.
  void presented(std::uint64_t start, std::uint64_t end) {
    presented_ = true;
    lastStart_ = start;
    lastCost_ = end > start ? end - start : 0;
  }
  void setRefresh(std::uint64_t refreshMicroseconds) { refresh_ = refreshMicroseconds; }

 private:
  std::uint64_t refresh_;
  bool presented_ = false;
  std::uint64_t lastStart_ = 0;
  std::uint64_t lastCost_ = 0;
};

}  // namespace tolva

#pragma once
// The quiet stand-in that answers while no backend is attached: no sound, no window, no input, a
// virtual clock that every delay advances at once and every poll by 1 ms (so polling loops
// progress), and a mouse that stays where it is put.

#include <cstdint>

#include "platform/platform.h"

namespace tolva {

class QuietBackend final : public PlatformBackend {
 public:
  void sound(int) override {}
  void noSound() override {}
  void delay(int milliseconds) override;
  std::uint64_t elapsedMilliseconds() override { return clock_; }
  bool mouseDriverPresent() override { return true; }
  MouseReading mouseRead() override { return MouseReading{0, mouseX_ - 1, mouseY_ - 1}; }
  void mouseSetPosition(int x, int y) override;
  void poll() override { ++clock_; }
  void shutdown() override { detachPlatform(*this); }

 private:
  std::uint64_t clock_ = 0;
  int mouseX_ = 320;  // the picture pixel under the mouse
  int mouseY_ = 175;
};

}  // namespace tolva

#include "platform/quiet_backend.h"

#include <algorithm>

namespace tolva {

namespace {

// The picture's size; the mouse stays on it.
constexpr int PictureWidth = 640;
constexpr int PictureHeight = 350;

}  // namespace

void QuietBackend::delay(int milliseconds) {
  clock_ += static_cast<std::uint64_t>(std::max(milliseconds, 0));
}

void QuietBackend::mouseSetPosition(int x, int y) {
  mouseX_ = std::clamp(x + 1, 0, PictureWidth - 1);
  mouseY_ = std::clamp(y + 1, 0, PictureHeight - 1);
}

}  // namespace tolva

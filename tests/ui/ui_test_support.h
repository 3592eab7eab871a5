#pragma once
// What the window tests share: a fresh display and pointer on the headless backend for each
// test, and byte-for-byte snapshots of display memory.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/headless.h"
#include "screen/box_effects.h"
#include "screen/display_memory.h"
#include "screen/drawing.h"
#include "screen/drawing_settings.h"
#include "screen/graphics.h"
#include "screen/pointer.h"
#include "ui/menus.h"
#include "ui/window_stack.h"
#include "ui/windows_and_menus.h"

namespace tolva {

// The four planes of one page, as display memory holds them.
using PageBytes = std::vector<std::uint8_t>;

inline PageBytes pageBytes(int page) {
  PageBytes bytes;
  const std::size_t pageBytesPerPlane = std::size_t{ScreenHeight} * PlaneRowBytes;
  const std::size_t start = page != 0 ? PageOffset : 0;
  for (const auto& plane : displayMemory().planes) {
    bytes.insert(bytes.end(), plane.begin() + static_cast<std::ptrdiff_t>(start),
                 plane.begin() + static_cast<std::ptrdiff_t>(start + pageBytesPerPlane));
  }
  return bytes;
}

inline void fillPageRandomly(std::mt19937& random, int page) {
  std::uniform_int_distribution<int> byte(0, 255);
  const std::size_t start = page != 0 ? PageOffset : 0;
  for (auto& plane : displayMemory().planes) {
    for (std::size_t i = 0; i < std::size_t{ScreenHeight} * PlaneRowBytes; ++i) {
      plane[start + i] = static_cast<std::uint8_t>(byte(random));
    }
  }
}

inline int pixelAt(int x, int y) {
  return displayMemory().pixel(0, x, y);
}

inline void fillRect(const Rect& r, int colour) {
  SetFillStyle(SolidFill, colour);
  Bar(r.x1, r.y1, r.x2, r.y2);
}

// Each test starts on a cleared display with the mouse present and the pointer hidden and not
// drawn, and leaves no window or menu behind.
class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    InitGraph();
    resetDrawingSettings();
    pointer().mousePresent = true;
    resetPointer();
  }
  ~UiTest() override {
    resetWindowsAndMenus();
    resetPointer();
  }

  Headless screen;
};

}  // namespace tolva

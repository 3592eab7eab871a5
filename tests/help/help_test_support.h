#pragma once
// What the help book's tests share: a fresh display and pointer on the headless backend, and
// byte-for-byte snapshots of a display page.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "help/help_layout.h"
#include "platform/headless.h"
#include "screen/display_memory.h"
#include "screen/drawing.h"
#include "screen/drawing_settings.h"
#include "screen/graphics.h"
#include "screen/pointer.h"
#include "screen/text.h"
#include "ui/window_stack.h"
#include "ui/windows_and_menus.h"

namespace tolva {

// The four planes of one page, as display memory holds them.
using PageBytes = std::vector<std::uint8_t>;

inline PageBytes pageBytes(int page) {
  PageBytes bytes;
  const std::size_t perPlane = std::size_t{ScreenHeight} * PlaneRowBytes;
  const std::size_t start = page != 0 ? PageOffset : 0;
  for (const auto& plane : displayMemory().planes) {
    bytes.insert(bytes.end(), plane.begin() + static_cast<std::ptrdiff_t>(start),
                 plane.begin() + static_cast<std::ptrdiff_t>(start + perPlane));
  }
  return bytes;
}

// Each test starts on a cleared display, drawing on page 0 in BoldFont, with the mouse present
// and the pointer hidden, and leaves no window behind.
class HelpTest : public ::testing::Test {
 protected:
  HelpTest() {
    InitGraph();
    resetDrawingSettings();
    pointer().mousePresent = true;
    resetPointer();
  }
  ~HelpTest() override {
    resetHelpLayout();
    resetWindowsAndMenus();
    resetPointer();
  }

  Headless screen;
};

}  // namespace tolva

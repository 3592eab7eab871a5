#pragma once
// The built program in a real window on an X server of the test's own (virtual_display.h): the
// fixture that starts the program there and points at its picture. Tests that use it are skipped
// where Xvfb, xdotool or xwininfo is missing.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "child_process.h"
#include "virtual_display.h"

namespace tolva {

// A clean end (a signal, the memory screen left) runs the whole exit path, which under the
// sanitizers on a loaded machine can take longer than the lost display's one second.
constexpr std::chrono::milliseconds CleanEndLimit{5000};
// The lost display ends the program within a second; the sanitizers' build runs several times
// slower, so there it is given three.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::chrono::milliseconds LostDisplayLimit{3000};
#else
constexpr std::chrono::milliseconds LostDisplayLimit{1000};
#endif

class RealWindowTest : public ::testing::Test {
 public:
  void SetUp() override {
    if (!installed("Xvfb") || !installed("xdotool") || !installed("xwininfo")) {
      GTEST_SKIP() << "needs Xvfb, xdotool and xwininfo (scripts/install-deps installs them)";
    }
  }

  // The program on `display`, once its first frame is on the screen; `environment` may replace
  // the variables set here.
  static std::unique_ptr<ChildProcess> startTolva(
      const VirtualDisplay& display, std::vector<std::string> parameters = {},
      std::vector<std::pair<std::string, std::string>> environment = {}) {
    parameters.insert(parameters.begin(), TOLVA_PROGRAM);
    environment.insert(environment.begin(), {{"DISPLAY", display.name()},
                                             {"SDL_VIDEODRIVER", ""},
                                             {"SDL_AUDIODRIVER", "dummy"},
                                             {"TOLVA_REPORT_FIRST_FRAME", "1"},
                                             // under the sanitizers: the X and OpenGL libraries'
                                             // own leaks are not the program's
                                             {"ASAN_OPTIONS", "detect_leaks=0"}});
    auto program = std::make_unique<ChildProcess>(parameters, environment);
    for (int wait = 0; wait < 1000; ++wait) {
      if (program->err().find("first frame") != std::string::npos ||
          program->waitFor(std::chrono::milliseconds(10))) {
        break;
      }
    }
    return program;
  }

  // The window's upper-left corner on the screen.
  static std::pair<int, int> windowCorner(const VirtualDisplay& display) {
    const std::string corner =
        display.client("xwininfo -name 'Tolva Keruan' | awk '/Absolute upper-left/ {print $4}'");
    return {std::stoi(corner), std::stoi(corner.substr(corner.find('\n') + 1))};
  }

  // The window's width and height as the X server has them.
  static std::pair<int, int> windowSize(const VirtualDisplay& display) {
    const std::string info = display.client("xwininfo -name 'Tolva Keruan'");
    const auto field = [&](const std::string& name) {
      const std::size_t at = info.find(name);
      return at == std::string::npos ? -1 : std::stoi(info.substr(at + name.size()));
    };
    return {field("Width: "), field("Height: ")};
  }

  // Where the picture's pixel (x, y) of 640 x 350 lies on the screen: the 640 x 480 frame fills
  // the window as far as its shape allows, centred.
  static std::pair<int, int> onScreen(const VirtualDisplay& display, int x, int y) {
    const auto [left, top] = windowCorner(display);
    const auto [width, height] = windowSize(display);
    const double scale = std::min(width / 640.0, height / 480.0);
    return {left + (width - static_cast<int>(640 * scale)) / 2 + static_cast<int>(x * scale),
            top + (height - static_cast<int>(480 * scale)) / 2 +
                static_cast<int>(y * 480.0 / 350.0 * scale)};
  }

  static void pointAt(const VirtualDisplay& display, int x, int y, const std::string& click = "") {
    const auto [sx, sy] = onScreen(display, x, y);
    display.client("xdotool mousemove " + std::to_string(sx) + " " + std::to_string(sy) + click);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
  }
};

}  // namespace tolva

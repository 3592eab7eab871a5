// The program in a real window on an X server of its own (Xvfb): the display lost under it,
// termination signals, a window that may not outgrow the desktop, memory failing below the
// program, and a killed program's game resumed. Skipped where Xvfb or xdotool is missing.

#include "real_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace tolva {
namespace {

using namespace std::chrono_literals;

// Xlib ends the process when the connection breaks; the program must not hang in its teardown.
TEST_F(RealWindowTest, LosingTheDisplayEndsTheProgramWithinASecond) {
  for (const auto after : {0ms, 30ms, 100ms, 250ms, 500ms}) {
    VirtualDisplay display;
    ASSERT_TRUE(display.up());
    const auto program = startTolva(display);
    std::this_thread::sleep_for(after);
    display.kill();
    const auto end = program->waitFor(LostDisplayLimit);
    ASSERT_TRUE(end.has_value()) << "still running " << LostDisplayLimit.count()
                                 << " ms after the display went, " << after.count()
                                 << " ms after the first frame";
    EXPECT_EQ(end->status, 1);
    EXPECT_NE(program->err().find("tolva: lost the display " + display.name() + "\n"),
              std::string::npos)
        << program->err();
  }
}

TEST_F(RealWindowTest, TerminationSignalsEndTheProgramLikeCtrlC) {
  VirtualDisplay display;
  ASSERT_TRUE(display.up());
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
    const auto program = startTolva(display);
    program->signal(signal);
    const auto end = program->waitFor(CleanEndLimit);
    ASSERT_TRUE(end.has_value()) << "signal " << signal;
    EXPECT_EQ(end->status, 0) << "signal " << signal;
    EXPECT_EQ(program->out(), "\n");
  }
}

TEST_F(RealWindowTest, TheWindowNeverOutgrowsTheDesktop) {
  VirtualDisplay display;
  ASSERT_TRUE(display.up());
  const auto program = startTolva(display, {"--scale", "16"});
  EXPECT_NE(program->err().find("tolva: --scale 16 does not fit the desktop (1024 x 768); using "
                                "--scale 1\n"),
            std::string::npos)
      << program->err();
  EXPECT_EQ(windowSize(display), std::make_pair(640, 480));

  display.client("xdotool search --name 'Tolva Keruan' windowsize 16000 12000");
  std::pair<int, int> size;
  for (int wait = 0; wait < 500; ++wait) {
    std::this_thread::sleep_for(10ms);
    size = windowSize(display);
    if (size.first <= DesktopWidth && size.first > 640) {
      break;
    }
  }
  EXPECT_LE(size.first, DesktopWidth);
  EXPECT_LE(size.second, DesktopHeight);
  EXPECT_GT(size.first, 640);
  program->signal(SIGTERM);
  EXPECT_TRUE(program->waitFor(CleanEndLimit).has_value());
}

// At a whole factor the picture is the frame enlarged pixel for pixel: each pixel of the frame a
// square of one colour of the sixteen, nothing blended.
TEST_F(RealWindowTest, AtAWholeFactorEachPixelOfTheFrameIsASquareOfOneColour) {
  constexpr int Factor = 2;
  VirtualDisplay display(1536, 1200);
  ASSERT_TRUE(display.up());
  const auto program = startTolva(display, {"--no-aspect", "--scale", std::to_string(Factor)});
  ASSERT_EQ(windowSize(display), std::make_pair(640 * Factor, 350 * Factor));
  const std::pair<int, int> corner = windowCorner(display);
  const int left = corner.first;
  const int top = corner.second;
  ServerScreen screen;
  std::set<std::uint32_t> colours;
  for (int wait = 0; wait < 100 && colours.size() < 3; ++wait) {
    std::this_thread::sleep_for(20ms);
    screen = display.screen();
    colours.clear();
    for (int y = top; y < top + 350 * Factor; ++y) {
      for (int x = left; x < left + 640 * Factor; ++x) {
        colours.insert(screen.at(x, y));
      }
    }
  }
  EXPECT_GE(colours.size(), 3U) << "the title box is on the screen";
  EXPECT_LE(colours.size(), 16U);
  int blurred = 0;
  for (int y = 0; y < 350; ++y) {
    for (int x = 0; x < 640; ++x) {
      const std::uint32_t colour = screen.at(left + x * Factor, top + y * Factor);
      for (int dy = 0; dy < Factor; ++dy) {
        for (int dx = 0; dx < Factor; ++dx) {
          blurred += screen.at(left + x * Factor + dx, top + y * Factor + dy) != colour ? 1 : 0;
        }
      }
    }
  }
  EXPECT_EQ(blurred, 0);
  program->signal(SIGTERM);
  EXPECT_TRUE(program->waitFor(CleanEndLimit).has_value());
}

// Allocations from a size up fail below the program once the title box is up; the click on its
// OK deals, and the deal's allocations run into the failure: the memory screen, then the line.
// However the screen is left (here the button's release, else Ctrl+C), the end is the failure's.
// From 256 bytes up the X libraries' own event queue fails too, and they crash on its null: that
// crash ends with the line as well.
TEST_F(RealWindowTest, MemoryFailingBelowTheProgramEndsWithTheMemoryLine) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizers' allocator does not let a preloaded one in";
#else
  for (const char* failFrom : {"256", "1024", "4096"}) {
    SCOPED_TRACE(std::string("allocations of ") + failFrom + " bytes and more fail");
    VirtualDisplay display;
    ASSERT_TRUE(display.up());
    const auto program = startTolva(
        display, {}, {{"LD_PRELOAD", TOLVA_FAILING_MALLOC}, {"TOLVA_FAIL_FROM_BYTES", failFrom}});
    program->signal(SIGUSR1);
    const auto [x, y] = windowCorner(display);
    // The OK button at (395, 259) of the 640 x 480 picture, which fills the window as far as its
    // shape allows, centred.
    const auto [width, height] = windowSize(display);
    const double scale = std::min(width / 640.0, height / 480.0);
    const int okX = x + (width - static_cast<int>(640 * scale)) / 2 + static_cast<int>(395 * scale);
    const int okY =
        y + (height - static_cast<int>(480 * scale)) / 2 + static_cast<int>(259 * scale);
    display.client("xdotool mousemove " + std::to_string(okX) + " " + std::to_string(okY) +
                   " click 1");
    auto end = program->waitFor(3000ms);
    if (!end) {
      program->signal(SIGINT);
      end = program->waitFor(CleanEndLimit);
    }
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(end->status, 1);
    EXPECT_EQ(program->out(), "More Memory Please!!\n");
  }
#endif
}

// The picture in the window, row by row.
std::vector<std::uint32_t> windowPixels(const VirtualDisplay& display, std::pair<int, int> corner,
                                        std::pair<int, int> size) {
  const ServerScreen screen = display.screen();
  std::vector<std::uint32_t> pixels;
  for (int y = corner.second; y < corner.second + size.second; ++y) {
    for (int x = corner.first; x < corner.first + size.first; ++x) {
      pixels.push_back(screen.at(x, y));
    }
  }
  return pixels;
}

std::string fileContents(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

// The game is kept after every completed move: killed outright, the program started again lays
// the table out as it stood after the last move, pixel for pixel.
TEST_F(RealWindowTest, AKilledProgramResumesAtItsLastCompletedMove) {
  VirtualDisplay display;
  ASSERT_TRUE(display.up());
  const std::filesystem::path home =
      std::filesystem::temp_directory_path() / ("tolva-killed-" + std::to_string(getpid()));
  std::filesystem::remove_all(home);
  const std::filesystem::path saved = home / "tolva" / "saved-game";
  const std::vector<std::pair<std::string, std::string>> environment = {
      {"XDG_STATE_HOME", home.string()}};
  const auto waitForChange = [&](const std::string& from) {
    for (int wait = 0; wait < 500 && fileContents(saved) == from; ++wait) {
      std::this_thread::sleep_for(10ms);
    }
    return fileContents(saved);
  };

  const auto first = startTolva(display, {"--seed", "7"}, environment);
  pointAt(display, 395, 189, " click 1");
  const std::string dealt = waitForChange("");
  ASSERT_FALSE(dealt.empty()) << "the deal was not kept";
  // The first card of the hand is discarded where it popped out; the computer replies.
  pointAt(display, 44, 25);
  pointAt(display, 136, 25, " click 3");
  EXPECT_NE(waitForChange(dealt), dealt) << "the move was not kept";
  pointAt(display, 470, 300);
  const auto corner = windowCorner(display);
  const auto size = windowSize(display);
  const std::vector<std::uint32_t> played = windowPixels(display, corner, size);
  first->signal(SIGKILL);
  ASSERT_TRUE(first->waitFor(CleanEndLimit).has_value());

  const auto second = startTolva(display, {}, environment);
  pointAt(display, 395, 189, " click 1");
  pointAt(display, 470, 300);
  std::this_thread::sleep_for(200ms);
  ASSERT_EQ(windowCorner(display), corner);
  EXPECT_TRUE(windowPixels(display, corner, size) == played)
      << "the resumed table is not the one the killed program showed";
  second->signal(SIGTERM);
  EXPECT_TRUE(second->waitFor(CleanEndLimit).has_value());
  std::filesystem::remove_all(home);
}

}  // namespace
}  // namespace tolva

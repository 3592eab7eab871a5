// The pause between autoplay's hands in a real window on an X server of its own (Xvfb), heard
// through SDL's disk audio driver: twenty ticks, each a burst of its own, 150 ms apart. Skipped
// where Xvfb or xdotool is missing.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "game/autoplay.h"
#include "virtual_display.h"

namespace tolva {
namespace {

using namespace std::chrono_literals;

// The speaker asks for this rate, and the disk driver takes what is asked.
constexpr double AudioRate = 48000;
// A tick is the samples louder than this; a silence of SilenceMs or more ends it.
constexpr float Loud = 0.01F;
constexpr double SilenceMs = 3;
// The seed's first hand is a short one, so the pause comes soon.
constexpr const char* ShortHandSeed = "32";
constexpr auto TicksLimit = 120s;
// How far a busy machine may throw a tick off its time. A tick that waits out a quarter-second
// sleep comes 400 ms after the one before, and those it delays follow it 10 to 40 ms apart.
constexpr double SpacingNoiseMs = 50;
constexpr double SeparateTicksMs = 60;

struct Burst {
  double startMs;
  double lengthMs;
};

// The bursts of sound in the disk driver's file: mono samples as 32-bit floats.
std::vector<Burst> burstsIn(const std::string& sound) {
  std::vector<float> samples(sound.size() / sizeof(float));
  std::memcpy(samples.data(), sound.data(), samples.size() * sizeof(float));
  std::vector<Burst> bursts;
  const auto ms = [](std::size_t sample) { return static_cast<double>(sample) * 1000 / AudioRate; };
  std::size_t start = 0;
  std::size_t last = 0;
  bool inBurst = false;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (std::abs(samples[i]) <= Loud) {
      continue;
    }
    if (inBurst && ms(i - last) >= SilenceMs) {
      bursts.push_back({ms(start), ms(last - start)});
      inBurst = false;
    }
    if (!inBurst) {
      start = i;
      inBurst = true;
    }
    last = i;
  }
  if (inBurst) {
    bursts.push_back({ms(start), ms(last - start)});
  }
  return bursts;
}

// The wall-clock starts of the ticks, in milliseconds, from the program's report of its delays
// ("tolva: delay <ms> ms at <us> us"): with the sound off the ticks are its only 10 ms delays.
std::vector<double> tickStarts(const std::string& report) {
  std::vector<double> starts;
  std::istringstream lines(report);
  const std::string tick = "tolva: delay " + std::to_string(PauseTickMs) + " ms at ";
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with(tick)) {
      starts.push_back(std::stod(line.substr(tick.size())) / 1000);
    }
  }
  return starts;
}

std::vector<double> gapsBetween(const std::vector<double>& times) {
  std::vector<double> gaps;
  for (std::size_t i = 1; i < times.size(); ++i) {
    gaps.push_back(times[i] - times[i - 1]);
  }
  return gaps;
}

// The program in a window of 640 x 350 (one window pixel a picture pixel), its sound going to
// `soundFile`, driven with xdotool.
class RealWindowTicksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!installed("Xvfb") || !installed("xdotool")) {
      GTEST_SKIP() << "needs Xvfb and xdotool (scripts/install-deps installs them)";
    }
    ASSERT_TRUE(display_.up());
    program_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{TOLVA_PROGRAM, "--no-aspect", "--scale", "1", "--seed",
                                 ShortHandSeed},
        std::vector<std::pair<std::string, std::string>>{{"DISPLAY", display_.name()},
                                                         {"SDL_VIDEODRIVER", ""},
                                                         {"SDL_AUDIODRIVER", "disk"},
                                                         {"SDL_DISKAUDIOFILE", soundFile_.string()},
                                                         {"TOLVA_REPORT_FIRST_FRAME", "1"},
                                                         {"TOLVA_REPORT_DELAYS", "1"},
                                                         {"ASAN_OPTIONS", "detect_leaks=0"}});
    for (int wait = 0; wait < 1000; ++wait) {
      if (program_->err().find("first frame") != std::string::npos || program_->waitFor(10ms)) {
        break;
      }
    }
    window_ = display_.client("xdotool search --sync --name 'Tolva Keruan' | head -1");
    ASSERT_FALSE(window_.empty()) << program_->err();
    window_.pop_back();  // the line's end
  }

  void TearDown() override {
    if (program_ != nullptr) {
      program_->signal(SIGTERM);
      program_->waitFor(5s);
    }
    std::filesystem::remove(soundFile_);
  }

  // The pointer to (x, y) of the picture, where it rests for `rest`.
  void point(int x, int y, std::chrono::milliseconds rest) {
    display_.client("xdotool mousemove --window " + window_ + " " + std::to_string(x) + " " +
                    std::to_string(y));
    std::this_thread::sleep_for(rest);
  }
  void click(int x, int y) {
    point(x, y, 200ms);
    display_.client("xdotool click 1");
  }
  // A click, then the wait until what it started is over: the program reports no delay for a
  // while.
  void clickAndWait(int x, int y) {
    click(x, y);
    const auto limit = std::chrono::steady_clock::now() + 30s;
    std::size_t reported = 0;
    while (program_->err().size() != reported && std::chrono::steady_clock::now() < limit) {
      reported = program_->err().size();
      std::this_thread::sleep_for(700ms);
    }
  }
  // Rests on the title "Options" until its pull-down opens, then clicks the item at row y.
  void chooseOption(int y) {
    point(190, 8, 300ms);
    point(191, 8, 700ms);
    clickAndWait(290, y);
  }

  std::string sound() const {
    std::ifstream file(soundFile_, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
  }

  VirtualDisplay display_;
  std::filesystem::path soundFile_ =
      std::filesystem::temp_directory_path() / ("tolva-ticks-" + std::to_string(getpid()) + ".raw");
  std::unique_ptr<ChildProcess> program_;
  std::string window_;
};

// The pause polls twice a pass; each poll wakes by the tick's due time, so no tick waits for a
// quarter-second sleep to end and none bunches up with the next.
TEST_F(RealWindowTicksTest, ThePauseBetweenHandsSoundsTwentySeparateTicks150MsApart) {
  clickAndWait(395, 189);  // the title box's OK: the first deal
  chooseOption(78);        // "  Sound On": off, so that only the ticks sound
  chooseOption(22);        // "  Autoplay"
  click(360, 201);         // the notice's OK
  const auto limit = std::chrono::steady_clock::now() + TicksLimit;
  while (tickStarts(program_->err()).size() < static_cast<std::size_t>(PauseTicks) &&
         std::chrono::steady_clock::now() < limit) {
    std::this_thread::sleep_for(100ms);
  }
  // The last tick written out; the device stays open until a second of silence has passed.
  std::this_thread::sleep_for(500ms);
  const std::vector<Burst> bursts = burstsIn(sound());
  const std::vector<double> starts = tickStarts(program_->err());
  ASSERT_GE(starts.size(), static_cast<std::size_t>(PauseTicks)) << "the pause never came";

  std::ostringstream heard;
  for (const Burst& burst : bursts) {
    heard << burst.startMs << " (" << burst.lengthMs << " ms) ";
  }
  ASSERT_EQ(bursts.size(), static_cast<std::size_t>(PauseTicks)) << "bursts at " << heard.str();
  std::vector<double> burstStarts;
  burstStarts.reserve(bursts.size());
  for (const Burst& burst : bursts) {
    burstStarts.push_back(burst.startMs);
  }
  // The disk driver paces its writes by sleeping, not by a clock, so on a busy machine the file's
  // time runs unevenly; the ticks must still lie apart, not 10 to 40 ms as bunched ones do.
  for (const double gap : gapsBetween(burstStarts)) {
    EXPECT_GT(gap, SeparateTicksMs) << "bursts at " << heard.str();
  }

  // The program's own clock: each tick on time within the noise of a shared machine, and as a
  // rule exactly on time.
  std::vector<double> gaps = gapsBetween({starts.begin(), starts.begin() + PauseTicks});
  std::ostringstream told;
  for (const double gap : gaps) {
    told << gap << " ";
  }
  for (const double gap : gaps) {
    EXPECT_NEAR(gap, PauseTickSpacingMs, SpacingNoiseMs) << "gaps " << told.str();
  }
  std::sort(gaps.begin(), gaps.end());
  EXPECT_NEAR(gaps[gaps.size() / 2], PauseTickSpacingMs, 3) << "gaps " << told.str();
}

}  // namespace
}  // namespace tolva

// The program in a real window on an X server of its own, against faults from outside: the window
// destroyed by another client, the X server frozen while a signal comes, standard error closed,
// no sound device, and memory running out at any moment of the start.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "real_window.h"

namespace tolva {
namespace {

using namespace std::chrono_literals;

// A signal ends the program within a second, whatever it is doing; the sanitizers' build is
// given more for its slower exit path.
#if defined(__SANITIZE_ADDRESS__)
constexpr auto SignalEndLimit = 3000ms;
#else
constexpr auto SignalEndLimit = 1500ms;
#endif

using WindowFaultTest = RealWindowTest;

// The title box's OK, which deals the first hand.
void clickTitleOk(const VirtualDisplay& display) {
  RealWindowTest::pointAt(display, 395, 189, " click 1");
}

// Another client destroys the program's window; the program must end as when the window is
// closed: status 0, its closing line, and no X error on the terminal.
void expectClosedByWindowClose(const VirtualDisplay& display, ChildProcess& program) {
  display.client("xdotool search --name 'Tolva Keruan' windowclose");
  const auto end = program.waitFor(CleanEndLimit);
  ASSERT_TRUE(end.has_value());
  EXPECT_EQ(end->status, 0);
  EXPECT_EQ(program.out(), "\n");
  EXPECT_EQ(program.err().find("X Error"), std::string::npos) << program.err();
}

// Another client destroys the window (as xdotool's windowclose does, with no question asked):
// that is the window closed, the normal end, at any moment; no X error reaches the terminal.
TEST_F(WindowFaultTest, AWindowDestroyedFromOutsideIsTheWindowClosed) {
  struct Moment {
    const char* name;
    bool dealt;
    std::chrono::milliseconds after;
  };
  const std::vector<Moment> moments = {
      {"title box", false, 0ms}, {"title box", false, 300ms}, {"the deal", true, 0ms},
      {"the deal", true, 150ms}, {"the table", true, 1500ms},
  };
  VirtualDisplay display;
  ASSERT_TRUE(display.up());
  for (const Moment& moment : moments) {
    SCOPED_TRACE(std::string(moment.name) + ", " + std::to_string(moment.after.count()) + " ms");
    const auto program = startTolva(display, {"--no-save"});
    if (moment.dealt) {
      clickTitleOk(display);
    }
    std::this_thread::sleep_for(moment.after);
    expectClosedByWindowClose(display, *program);
  }
}

// Chooses Quit in the Game menu once the deal is over, and waits for the closing screen, whose
// card backs cover the menu bar's white.
bool chooseQuit(const VirtualDisplay& display) {
  for (int attempt = 0; attempt < 20; ++attempt) {
    RealWindowTest::pointAt(display, 137, 8);  // the Game menu's title: its pull-down opens
    std::this_thread::sleep_for(150ms);
    RealWindowTest::pointAt(display, 133, 61);
    RealWindowTest::pointAt(display, 133, 93, " click 1");  // Quit
    std::this_thread::sleep_for(350ms);
    const auto [x, y] = RealWindowTest::onScreen(display, 2, 2);
    if (display.screen().at(x, y) != 0xFFFFFF) {
      return true;
    }
  }
  return false;
}

// On the closing screen of Quit too: the window's end is the normal end.
TEST_F(WindowFaultTest, AWindowDestroyedOnTheQuitScreenIsTheWindowClosed) {
  constexpr int Tries = 3;
  for (int attempt = 0; attempt < Tries; ++attempt) {
    VirtualDisplay display;
    ASSERT_TRUE(display.up());
    const auto program = startTolva(display, {"--no-save"});
    clickTitleOk(display);
    ASSERT_TRUE(chooseQuit(display));
    expectClosedByWindowClose(display, *program);
  }
}

// On the memory screen the window's end is the memory failure's: its line and status 1. (Now and
// then a library below crashes on the memory failure before the screen is up; that run ends with
// the line at once, and the next one is tried.)
TEST_F(WindowFaultTest, AWindowDestroyedOnTheMemoryScreenEndsWithTheMemoryLine) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizers' allocator does not let a preloaded one in";
#else
  VirtualDisplay display;
  ASSERT_TRUE(display.up());
  bool closedOnTheScreen = false;
  for (int attempt = 0; attempt < 5 && !closedOnTheScreen; ++attempt) {
    const auto program =
        startTolva(display, {"--no-save"},
                   {{"LD_PRELOAD", TOLVA_FAILING_MALLOC}, {"TOLVA_FAIL_FROM_BYTES", "4096"}});
    program->signal(SIGUSR1);
    clickTitleOk(display);
    std::this_thread::sleep_for(500ms);
    if (!program->waitFor(0ms).has_value()) {
      closedOnTheScreen = true;
      display.client("xdotool search --name 'Tolva Keruan' windowclose");
    }
    const auto end = program->waitFor(CleanEndLimit);
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(end->status, 1);
    EXPECT_EQ(program->out(), "More Memory Please!!\n");
  }
  EXPECT_TRUE(closedOnTheScreen) << "the memory screen never stayed up";
#endif
}

// With the X server stopped, the program cannot get through its exit path (it waits for the
// server's answers); the signal still ends it within a second, as Ctrl+C ends it; a second
// signal ends it at once.
TEST_F(WindowFaultTest, ASignalEndsTheProgramEvenWhileTheServerIsFrozen) {
  for (const bool twice : {false, true}) {
    SCOPED_TRACE(twice ? "two signals" : "one signal");
    VirtualDisplay display;
    ASSERT_TRUE(display.up());
    const auto program = startTolva(display);
    display.freeze();
    const auto start = std::chrono::steady_clock::now();
    program->signal(SIGTERM);
    if (twice) {
      std::this_thread::sleep_for(100ms);
      program->signal(SIGINT);
    }
    const auto end = program->waitFor(twice ? 600ms : SignalEndLimit);
    display.resume();
    ASSERT_TRUE(end.has_value()) << "still running "
                                 << std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now() - start)
                                        .count()
                                 << " ms after the signal";
    EXPECT_EQ(end->status, 0);
    EXPECT_EQ(program->out(), "\n");
  }
}

// With standard error closed, the descriptor must not go to the X connection: the program's
// note about the scale (and any library's complaint) would then corrupt the X protocol stream.
TEST_F(WindowFaultTest, AClosedStandardErrorLeavesTheProgramWorking) {
  VirtualDisplay display;
  ASSERT_TRUE(display.up());
  ChildProcess program({"/bin/sh", "-c", "exec \"$0\" --scale 16 2>&-", TOLVA_PROGRAM},
                       {{"DISPLAY", display.name()},
                        {"SDL_VIDEODRIVER", ""},
                        {"SDL_AUDIODRIVER", "dummy"},
                        {"ASAN_OPTIONS", "detect_leaks=0"}});
  std::pair<int, int> size{-1, -1};
  for (int wait = 0; wait < 500 && size.first <= 0; ++wait) {
    std::this_thread::sleep_for(10ms);
    size = RealWindowTest::windowSize(display);
  }
  EXPECT_EQ(size, std::make_pair(640, 480)) << "the window at the scale that fits";
  program.signal(SIGTERM);
  const auto end = program.waitFor(CleanEndLimit);
  ASSERT_TRUE(end.has_value());
  EXPECT_EQ(end->status, 0);
  EXPECT_EQ(program.out(), "\n");
}

// Without a sound device (SDL asked to find one itself, on a machine that has none, or whose
// only device the test cannot reach) the game starts and plays silently: nobody's complaints on
// standard error.
TEST_F(WindowFaultTest, NoSoundDeviceMeansSilenceWithoutAWord) {
  VirtualDisplay display;
  ASSERT_TRUE(display.up());
  const auto program = startTolva(display, {"--no-save"}, {{"SDL_AUDIODRIVER", ""}});
  clickTitleOk(display);
  std::this_thread::sleep_for(1000ms);  // the shuffle's tones and the deal's
  program->signal(SIGTERM);
  const auto end = program->waitFor(CleanEndLimit);
  ASSERT_TRUE(end.has_value());
  EXPECT_EQ(end->status, 0);
  std::string errors = program->err();
  errors.erase(0, errors.find('\n') + 1);  // the first frame's report
  EXPECT_EQ(errors, "");
}

// Memory runs out at the n-th allocation of the process and stays out, at every moment of the
// start up to the first frame: each start ends at once (within the second the program gives a
// library stuck after a failed allocation) with the memory line and status 1, whether the screen
// was up or not, and never spins or hangs. The first allocations (the program's own start and the
// libraries' first steps) are taken one by one, the rest every sixteenth; with
// TOLVA_EVERY_START_ALLOCATION set, every one (some 15,000 starts, a long run). The starts are
// shared out among the shards.
class StartMemoryTest : public RealWindowTest, public ::testing::WithParamInterface<int> {
 public:
  static constexpr int Shards = 4;
  static constexpr long long OneByOne = 600;
  static constexpr long long Stride = 16;

  static long long following(long long n) {
    const bool every = std::getenv("TOLVA_EVERY_START_ALLOCATION") != nullptr;
    return every || n < OneByOne ? n + 1 : n + Stride;
  }
};

TEST_P(StartMemoryTest, MemoryRunningOutAtAnyMomentOfTheStartEndsWithTheMemoryLine) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizers' allocator does not let a preloaded one in";
#else
  auto display = std::make_unique<VirtualDisplay>();
  ASSERT_TRUE(display->up());
  long long starts = 0;
  int displaysLost = 0;
  long long retriedAt = 0;
  long long n = 1;
  for (int skip = 0; skip < GetParam(); ++skip) {
    n = following(n);
  }
  for (;;) {
    SCOPED_TRACE(testing::Message() << "memory out from allocation " << n);
    ChildProcess program({TOLVA_PROGRAM}, {{"DISPLAY", display->name()},
                                           {"SDL_VIDEODRIVER", ""},
                                           {"SDL_AUDIODRIVER", "dummy"},
                                           {"TOLVA_REPORT_FIRST_FRAME", "1"},
                                           {"LD_PRELOAD", TOLVA_FAILING_MALLOC},
                                           {"TOLVA_FAIL_FROM_BYTES", "0"},
                                           {"TOLVA_FAIL_FROM_ALLOCATION", std::to_string(n)}});
    const auto end = program.waitFor(CleanEndLimit);
    if (!end && program.err().find("first frame") != std::string::npos) {
      break;  // the start needs fewer allocations than n
    }
    // A display that fails to start can also be another client's doing (on a machine shared with
    // other X tests, one may take the server's socket away): the same start again on a new server
    // tells; a failure that comes again is the program's.
    if (end && program.out() == "Init EGA/VGA\n" && retriedAt != n && ++displaysLost < 5) {
      retriedAt = n;
      display = std::make_unique<VirtualDisplay>();
      ASSERT_TRUE(display->up());
      continue;
    }
    ++starts;
    ASSERT_TRUE(end.has_value()) << "still starting " << CleanEndLimit.count() << " ms later";
    ASSERT_EQ(end->status, 1) << program.err();
    ASSERT_EQ(program.out(), "More Memory Please!!\n") << program.err();
    for (int skip = 0; skip < Shards; ++skip) {
      n = following(n);
    }
  }
  RecordProperty("starts", std::to_string(starts));
  EXPECT_GT(n, 5000) << "the start's allocations are reached";
#endif
}

INSTANTIATE_TEST_SUITE_P(Shards, StartMemoryTest, ::testing::Range(0, StartMemoryTest::Shards),
                         [](const auto& info) { return "Shard" + std::to_string(info.param); });

}  // namespace
}  // namespace tolva

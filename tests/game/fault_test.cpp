// Faults from outside the program: memory that runs out at any point of a game, no audio
// device, and the window closed at any moment. Each ends the program through its one exit path,
// with the status and line that belong to it, and never crashes it.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "forwarding_events.h"
#include "game_test_support.h"
#include "help/help_book.h"
#include "platform/platform.h"
#include "platform/startup.h"

namespace {

// The allocator of this test program counts every allocation and can fail one chosen allocation
// as a full heap would: through the new-handler, as the standard allocator does.
long long allocationCount = 0;
long long failingAllocation = -1;
bool allocationFailed = false;

void* allocate(std::size_t size) {
  if (++allocationCount == failingAllocation) {
    allocationFailed = true;
    if (const std::new_handler handler = std::get_new_handler()) {
      handler();
    } else {
      throw std::bad_alloc();
    }
  }
  for (;;) {
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
      return block;
    }
    const std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) {
      throw std::bad_alloc();
    }
    handler();
  }
}

}  // namespace

void* operator new(std::size_t size) {
  return allocate(size);
}
void* operator new[](std::size_t size) {
  return allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void operator delete(void* block) noexcept {
  std::free(block);
}
void operator delete[](void* block) noexcept {
  std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
  std::free(block);
}

namespace tolva {
namespace {

using FaultTest = GameTest;

// Whether the memory-failure screen is up: its box over the middle of the screen with the red
// heading in it.
bool memoryScreenShown() {
  int red = 0;
  for (int y = 124; y < 160; ++y) {
    for (int x = 60; x < 580; ++x) {
      red += pixelAt(x, y) == 4 ? 1 : 0;
    }
  }
  return pixelAt(60, 230) == 15 && red > 500;
}

// A hand is played out from its deal once to count its allocations, then again with one of them
// failing: for case 0 the first, for case 1 one near the end, for the others one at random.
class MemoryFailureTest : public GameTest, public ::testing::WithParamInterface<int> {
 protected:
  static constexpr std::uint32_t Seed = 5;

  // How many allocations the program makes from the deal's click to the end of the hand.
  long long countHandAllocations() {
    long long start = 0;
    act([&] { start = allocationCount; });
    startGame(Seed);
    playHandOut();
    EXPECT_TRUE(runProgram().scriptEnded);
    return allocationCount - start;
  }
};

TEST_P(MemoryFailureTest, MemoryRunningOutShowsTheMemoryScreenAndStops) {
  const long long handAllocations = countHandAllocations();
  ASSERT_GT(handAllocations, 100);
  // A second run needs fewer allocations (buffers of the first have grown already), so the
  // latest point lies a little before the end; a run in which nothing fails fails the test.
  const long long latest = handAllocations * 9 / 10;
  std::mt19937 random(static_cast<std::uint32_t>(GetParam()));
  const long long n = GetParam() == 0   ? 1
                      : GetParam() == 1 ? latest
                                        : 1 + static_cast<long long>(random() % latest);
  screen.setTimeLimit(screen.elapsedMilliseconds() + 3'600'000);
  SCOPED_TRACE(testing::Message() << "allocation " << n << " of " << handAllocations);

  // The memory screen ends on the next click of the script, or, when the failure came before the
  // script could add one, on the key the poll hook adds.
  screen.onScriptEnd(ScriptEnd::Continue);
  allocationFailed = false;
  bool screenShown = false;
  screen.setPollHook([&] {
    if (allocationFailed) {
      screenShown = screenShown || memoryScreenShown();
      if (screen.scriptExhausted()) {
        screen.after(10).key('\r');  // after the screen has emptied the key buffer
      }
    }
  });
  act([&, n] { failingAllocation = allocationCount + n; });
  startGame(Seed);
  playHandOut();
  testing::internal::CaptureStdout();
  const HeadlessRun run = runProgram();
  const std::string printed = testing::internal::GetCapturedStdout();
  failingAllocation = -1;
  EXPECT_TRUE(allocationFailed);
  EXPECT_FALSE(run.scriptEnded);
  EXPECT_EQ(exitStatus, 1);
  EXPECT_EQ(printed, "More Memory Please!!\n");
  EXPECT_TRUE(screenShown);
}

INSTANTIATE_TEST_SUITE_P(AllocationsOfAHand, MemoryFailureTest, ::testing::Range(0, 40),
                         [](const auto& info) {
                           return "Allocation" + std::to_string(info.param);
                         });

// Every allocation of a run, from the program's start through the title box and the deal to the
// end of the first hand, fails once in a run of its own: each run ends with status 1 and
// "More Memory Please!!", with the memory screen shown once the screen layer is up. The
// allocations are shared out among the shards by their number.
class EveryAllocationTest : public ::testing::TestWithParam<int> {
 public:
  static constexpr int Shards = 8;
};

// One run of the program with allocation n, counted from the program's start, failing.
class FailingRun final : public GameTest {
 public:
  void TestBody() override {}

  struct Outcome {
    bool failed = false;
    bool screenLayerUp = false;
    bool screenShown = false;
    int status = -1;
    std::string printed;
  };

  Outcome run(long long n) {
    Outcome outcome;
    screen.onScriptEnd(ScriptEnd::Return);
    screen.setTimeLimit(3'600'000);
    allocationFailed = false;
    screen.setPollHook([&] {
      if (allocationFailed) {
        outcome.screenShown = outcome.screenShown || memoryScreenShown();
        if (screen.scriptExhausted()) {
          screen.after(10).key('\r');  // after the screen has emptied the key buffer
        }
      }
    });
    beforeProgram = [&outcome, n] {
      outcome.screenLayerUp = false;
      failingAllocation = allocationCount + n;
    };
    act([&outcome] { outcome.screenLayerUp = true; });
    startGame(5);
    playHandOut();
    testing::internal::CaptureStdout();
    const HeadlessRun ended = runProgram();
    // Past the program's end the allocations are the test's own; a run that ends by its script
    // leaves the program's memory hook installed.
    failingAllocation = -1;
    outcome.printed = testing::internal::GetCapturedStdout();
    outcome.failed = allocationFailed;
    outcome.status = ended.scriptEnded ? 0 : exitStatus;
    return outcome;
  }
};

TEST_P(EveryAllocationTest, FailingItEndsWithTheMemoryScreenOrTheLine) {
  long long n = 1 + GetParam();
  for (;; n += Shards) {
    FailingRun program;
    const FailingRun::Outcome outcome = program.run(n);
    if (!outcome.failed) {
      break;  // the run needs fewer allocations than n
    }
    SCOPED_TRACE(testing::Message() << "allocation " << n);
    ASSERT_EQ(outcome.status, 1);
    ASSERT_EQ(outcome.printed, "More Memory Please!!\n");
    if (outcome.screenLayerUp) {
      ASSERT_TRUE(outcome.screenShown);
    }
  }
  RecordProperty("allocations", std::to_string(n));
  EXPECT_GT(n, 1000);
}

INSTANTIATE_TEST_SUITE_P(Shards, EveryAllocationTest,
                         ::testing::Range(0, EveryAllocationTest::Shards),
                         [](const auto& info) { return "Shard" + std::to_string(info.param); });

// Passes every notification on, and at the chosen one closes the window a few milliseconds later,
// while the animation or tone that follows it runs. Notes whether the end came from inside.
class CloseDuring final : public ForwardingEvents {
 public:
  enum class Moment { ShuffleTone, CardSlide, HandEndSweep };

  CloseDuring(Headless& screen, Moment moment) : screen_(screen), moment_(moment) {}

  bool endedInside = false;

  void cardLeavesHand(SeatId seat, int position, CardCode card, Destination destination,
                      int slot) override {
    closeIfAt(Moment::CardSlide,
              [&] { ForwardingEvents::cardLeavesHand(seat, position, card, destination, slot); });
  }
  void cue(SoundCue cue) override {
    const bool shuffle = cue == SoundCue::Shuffle;
    closeIfAt(
        shuffle ? Moment::ShuffleTone : Moment::HandEndSweep, [&] { ForwardingEvents::cue(cue); },
        shuffle || cue == SoundCue::HandEnd);
  }

 private:
  template <typename Notification>
  void closeIfAt(Moment moment, Notification notify, bool candidate = true) {
    if (!candidate || moment != moment_ || closing_) {
      notify();
      return;
    }
    closing_ = true;
    screen_.closeWindowAt(screen_.elapsedMilliseconds() + 3);
    try {
      notify();
    } catch (const ProgramExit&) {
      endedInside = true;
      throw;
    }
  }

  Headless& screen_;
  Moment moment_;
  bool closing_ = false;
};

struct CloseCase {
  const char* name;
  CloseDuring::Moment moment;
  bool tone;  // the close cuts a tone short
};

class CloseDuringTest : public GameTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseDuringTest, ClosingTheWindowEndsTheProgramWithStatusZero) {
  CloseDuring closer(screen, GetParam().moment);
  act([&] { closer.attach(currentGame()); });
  startGame(3);
  playHandOut();
  testing::internal::CaptureStdout();
  const HeadlessRun run = runProgram();
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_FALSE(run.scriptEnded);
  EXPECT_TRUE(closer.endedInside);
  EXPECT_EQ(exitStatus, 0);
  EXPECT_EQ(printed, "\n");
  if (GetParam().tone) {
    EXPECT_EQ(screen.tones().back().lengthMs, 3u);  // the speaker fell silent with the window
  }
}

INSTANTIATE_TEST_SUITE_P(
    Moments, CloseDuringTest,
    ::testing::Values(CloseCase{"ShuffleTone", CloseDuring::Moment::ShuffleTone, true},
                      CloseCase{"CardSlide", CloseDuring::Moment::CardSlide, false},
                      CloseCase{"HandEndSweep", CloseDuring::Moment::HandEndSweep, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Dialogs, the help book and autoplay's notice wait in loops of their own; the close reaches them
// there.
struct WaitCase {
  const char* name;
  int menu;
  int item;
  bool (*waiting)();
};

class CloseWhileWaitingTest : public GameTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(CloseWhileWaitingTest, ClosingTheWindowEndsTheProgramWithStatusZero) {
  bool waiting = false;
  startGame(1);
  chooseMenuItem(GetParam().menu, GetParam().item);
  act([&] {
    waiting = GetParam().waiting();
    screen.closeWindow();
  });
  testing::internal::CaptureStdout();
  const HeadlessRun run = runProgram();
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(waiting);
  EXPECT_FALSE(run.scriptEnded);
  EXPECT_EQ(exitStatus, 0);
  EXPECT_EQ(printed, "\n");
}

bool topWindowAt(int x1, int y1, int x2) {
  const Window* top = topWindow();
  return top != nullptr && top->x1 == x1 && top->y1 == y1 && top->x2 == x2;
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, CloseWhileWaitingTest,
    ::testing::Values(WaitCase{"TitleBox", InfoMenu, 1, [] { return topWindowAt(160, 120, 500); }},
                      WaitCase{"HelpBook", InfoMenu, 3,
                               [] { return displayMemory().visualPage == 1; }},
                      WaitCase{"NameDialog", GameMenu, 4, [] { return topWindowAt(160, 80, 500); }},
                      WaitCase{"AutoplayNotice", OptionsMenu, AutoplayItem,
                               [] { return topWindowAt(90, 80, 400); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FaultTest, ClosingTheWindowWhileAutoplayPlaysEndsWithStatusZero) {
  const auto midHand = [] {
    const GameState& state = currentGame();
    return state.tableDealt && state.drawPile.length() <= 60;
  };
  bool closed = false;
  screen.setPollHook([&] {
    if (!closed && midHand()) {
      closed = true;
      screen.at(0).closeWindow();
    }
  });
  screen.onScriptEnd(ScriptEnd::Continue);  // the demonstration never looks idle for long
  startGame(2);
  answerAutoplay(1);
  testing::internal::CaptureStdout();
  runProgram();
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(closed);
  EXPECT_EQ(exitStatus, 0);
  EXPECT_EQ(printed, "\n");
  EXPECT_GT(currentGame().drawPile.length(), 0);
}

// Restores an environment variable when the scope ends.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* previous = std::getenv(name)) {
      previous_ = previous;
    }
    setenv(name, value, 1);
  }
  ~ScopedVariable() {
    if (previous_) {
      setenv(name_, previous_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> previous_;
};

// The window opens without a sound device; tones then pass in silence, taking their time.
TEST(NoAudioDeviceTest, TheProgramRunsAndTonesPassSilently) {
  const ScopedVariable video("SDL_VIDEODRIVER", "dummy");
  const ScopedVariable audio("SDL_AUDIODRIVER", "no-such-audio-device");
  testing::internal::CaptureStdout();
  try {
    startScreenLayer(CommandLine());
    const std::uint64_t before = elapsedMilliseconds();
    Sound(440);
    Delay(20);
    NoSound();
    EXPECT_GE(elapsedMilliseconds(), before + 20);
    quitProgram("");
  } catch (const ProgramExit& end) {
    EXPECT_EQ(end.status, 0);
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n");
}

}  // namespace
}  // namespace tolva

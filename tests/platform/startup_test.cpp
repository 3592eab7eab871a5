#include "platform/startup.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/platform.h"
#include "screen/display_memory.h"
#include "screen/pointer.h"

namespace tolva {
namespace {

// Runs startScreenLayer with these parameters (argv[0] is added).
void start(std::vector<const char*> parameters) {
  parameters.insert(parameters.begin(), "tolva");
  startScreenLayer(
      CommandLine(static_cast<int>(parameters.size()), parameters.data(), screenOptions));
}

// The status a piece of the program ended with, and the line it printed.
struct Ending {
  int status = -1;
  std::string output;
};

template <typename Program>
Ending endingOf(Program program) {
  Ending ending;
  testing::internal::CaptureStdout();
  try {
    program();
  } catch (const ProgramExit& end) {
    ending.status = end.status;
  } catch (const MemoryExhausted&) {
    ending.status = endAfterMemoryFailure();
  }
  ending.output = testing::internal::GetCapturedStdout();
  return ending;
}

class StartupTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (platformAttached()) {
      endingOf([] { quitProgram(""); });
    }
    resetPointer();
  }
  Headless screen_;
};

TEST_F(StartupTest, StartsWithTheMouseAndTheArrow) {
  setPointerShape(3);
  start({});
  EXPECT_TRUE(pointer().mousePresent);
  EXPECT_FALSE(pointer().pointerVisible);
  EXPECT_EQ(pointer().pointerX, 320);
  EXPECT_EQ(pointer().pointerY, 175);
  EXPECT_EQ(currentPointerShape(), pointerShape(1));
  // The keyboard mouse is hooked in.
  deliverKeypadKey(KeypadRight, false);
  EXPECT_EQ(pointer().pointerX, 332);
}

TEST_F(StartupTest, NoMouseInAnyParameterIgnoresTheMouse) {
  start({"--volume", "30", "x/nomousex"});
  EXPECT_FALSE(pointer().mousePresent);
  screen_.move(10, 10);
  int x = 0;
  int y = 0;
  for (int i = 0; i < 5; ++i) {
    readPointer(x, y);
  }
  EXPECT_EQ(x, 320);  // only the keypad moves it
}

TEST_F(StartupTest, EveryEndPrintsOneLineAndGivesItsStatus) {
  struct Case {
    bool fatal;
    std::string message;
    int status;
  };
  const std::vector<Case> cases = {
      {true, "Pop Image Error. No image on stack", 1},
      {true, "Init EGA/VGA", 1},
      {false, "", 0},
      {true, std::string(300, 'x'), 1},
  };
  for (const Case& c : cases) {
    attachPlatform(screen_);
    start({});
    showPointer();
    const Ending ending = endingOf([&] {
      if (c.fatal) {
        fatalStop(c.message);
      }
      quitProgram(c.message);
    });
    EXPECT_EQ(ending.status, c.status);
    EXPECT_EQ(ending.output, c.message.substr(0, 255) + "\n");
    EXPECT_FALSE(pointer().pointerVisible);
    EXPECT_FALSE(platformAttached());
    // The keys are handed back: keypad keys no longer move the pointer.
    deliverKeypadKey(KeypadRight, false);
    EXPECT_EQ(pointer().pointerX, 320);
    flushKeyboard();
  }
}

TEST_F(StartupTest, MemoryFailureShowsItsScreenWaitsAndStops) {
  start({});
  bool waitedForKey = false;
  int fill = 0;
  bool okButtonDrawn = false;
  screen_.call([&] {
    const DisplayMemory& memory = displayMemory();
    waitedForKey = pointer().pointerVisible;
    fill = memory.pixel(0, 60, 200);
    for (int y = 225; y < 240; ++y) {
      for (int x = 540; x < 578; ++x) {
        okButtonDrawn = okButtonDrawn || memory.pixel(0, x, y) != fill;
      }
    }
  });
  screen_.key(' ');
  const Ending ending = endingOf([] {
    const std::new_handler handler = std::get_new_handler();
    ASSERT_NE(handler, nullptr);
    handler();
  });
  EXPECT_EQ(ending.status, 1);
  EXPECT_EQ(ending.output, "More Memory Please!!\n");
  EXPECT_TRUE(waitedForKey);
  EXPECT_NE(fill, 0);  // the box is drawn over the black screen
  EXPECT_TRUE(okButtonDrawn);
  EXPECT_FALSE(KeyPressed());
}

// A key, a button, the window's close button or Ctrl+C: the failure is reported all the same.
TEST_F(StartupTest, MemoryFailureEndsTheSameHoweverItsScreenIsLeft) {
  const std::vector<std::pair<const char*, std::function<void(Headless&)>>> ways = {
      {"key", [](Headless& screen) { screen.key('\r'); }},
      {"button", [](Headless& screen) { screen.press().release(); }},
      {"close button", [](Headless& screen) { screen.closeWindow(); }},
  };
  for (const auto& [name, leave] : ways) {
    attachPlatform(screen_);
    start({});
    leave(screen_.after(10));  // after the screen has emptied the key buffer
    const Ending ending = endingOf([] { memoryErrorHandler(); });
    EXPECT_EQ(ending.status, 1) << name;
    EXPECT_EQ(ending.output, "More Memory Please!!\n") << name;
    EXPECT_FALSE(platformAttached());
  }
}

// Before the display is up (the backend still starting) there is no screen to show and nothing
// to wait on: the failure ends the program at once.
TEST_F(StartupTest, MemoryFailureBeforeTheDisplayEndsAtOnceWithTheLine) {
  detachPlatform(screen_);
  ASSERT_FALSE(platformAttached());
  const Ending ending = endingOf([] { memoryErrorHandler(); });
  EXPECT_EQ(ending.status, 1);
  EXPECT_EQ(ending.output, "More Memory Please!!\n");
  EXPECT_FALSE(memoryFailureShown());
}

// The hook may only end by throwing std::bad_alloc or a type derived from it: so a nothrow
// allocation that fails reaches the same end instead of std::terminate.
TEST_F(StartupTest, MemoryFailureLeavesTheHookAsABadAlloc) {
  start({});
  screen_.after(10).key('\r');
  int status = -1;
  testing::internal::CaptureStdout();
  try {
    memoryErrorHandler();
  } catch (const std::bad_alloc&) {
    status = endAfterMemoryFailure();
  }
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "More Memory Please!!\n");
  EXPECT_EQ(status, 1);
}

// Sets environment variables for one scope and puts the previous values back.
class ScopedEnvironment {
 public:
  void set(const char* name, const char* value) {
    const char* previous = std::getenv(name);
    saved_.push_back({name, previous != nullptr, previous != nullptr ? previous : ""});
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnvironment() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->wasSet) {
        setenv(it->name.c_str(), it->value.c_str(), 1);
      } else {
        unsetenv(it->name.c_str());
      }
    }
  }

 private:
  struct Saved {
    std::string name;
    bool wasSet;
    std::string value;
  };
  std::vector<Saved> saved_;
};

// No display: an unknown video driver, or none reachable at all, where SDL would fall back to
// drawing off screen where nobody sees the game.
TEST(StartupWithoutDisplayTest, SaysInitEgaVgaAndTheReason) {
  for (const char* driver : {"no-such-display", static_cast<const char*>(nullptr)}) {
    ScopedEnvironment environment;
    environment.set("SDL_VIDEODRIVER", driver);
    environment.set("DISPLAY", nullptr);
    environment.set("WAYLAND_DISPLAY", nullptr);
    testing::internal::CaptureStderr();
    const Ending ending = endingOf([] { start({}); });
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ending.status, 1) << (driver != nullptr ? driver : "(none)");
    EXPECT_EQ(ending.output, "Init EGA/VGA\n");
    EXPECT_NE(errors.find("no display"), std::string::npos) << errors;
  }
}

TEST(StartupOnSdlTest, RunsInAWindowAndClosesWithStatusZero) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  start({"--scale", "1"});
  ASSERT_TRUE(platformAttached());
  const std::uint64_t before = elapsedMilliseconds();
  Sound(440);
  Delay(20);
  NoSound();
  EXPECT_GE(elapsedMilliseconds(), before + 20);
  pointer().softPointerAlways = true;
  showPointer();
  int x = 0;
  int y = 0;
  readPointer(x, y);
  SDL_Event close{};
  close.type = SDL_QUIT;
  SDL_PushEvent(&close);
  const Ending ending = endingOf([] {
    for (;;) {
      pollPlatform();
    }
  });
  EXPECT_EQ(ending.status, 0);
  EXPECT_EQ(ending.output, "\n");
  EXPECT_FALSE(platformAttached());
  resetPointer();
}

}  // namespace
}  // namespace tolva

namespace tolva {
namespace {

void pushKey(Uint32 type, SDL_Scancode scancode, SDL_Keycode sym, Uint16 modifiers = KMOD_NONE) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.scancode = scancode;
  event.key.keysym.sym = sym;
  event.key.keysym.mod = modifiers;
  SDL_PushEvent(&event);
}

void pushText(const char* text) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  SDL_strlcpy(event.text.text, text, sizeof event.text.text);
  SDL_PushEvent(&event);
}

TEST(StartupOnSdlTest, KeysGoToTheKeyboardMouseOrTheKeyBuffer) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  start({"--scale", "1", "--no-aspect"});
  pushKey(SDL_KEYDOWN, SDL_SCANCODE_KP_6, SDLK_KP_6);
  pushText("6");  // typed by the same key: dropped
  pushKey(SDL_KEYUP, SDL_SCANCODE_KP_6, SDLK_KP_6);
  pushKey(SDL_KEYDOWN, SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_LSHIFT);
  pushKey(SDL_KEYDOWN, SDL_SCANCODE_F11, SDLK_F11);  // fullscreen: consumed
  pushKey(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a);
  pushText("a");
  pushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN);
  pushKey(SDL_KEYDOWN, SDL_SCANCODE_F1, SDLK_F1);
  const std::string expected("a\r\0\x3B", 4);
  std::string keys;
  // A quiet poll sleeps until an event or a quarter of a second: poll only until they all came.
  for (int poll = 0; poll < 50 && keys.size() < expected.size(); ++poll) {
    while (KeyPressed()) {
      keys += ReadKey();
    }
  }
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(pointer().pointerX, 332);
  EXPECT_EQ(pointer().pointerY, 176);
  pushKey(SDL_KEYDOWN, SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL);
  const Ending ending = endingOf([] {
    for (;;) {
      pollPlatform();
    }
  });
  EXPECT_EQ(ending.status, 0);
  resetPointer();
}

}  // namespace
}  // namespace tolva

namespace tolva {
namespace {

void pushButton(Uint32 type, Uint8 button) {
  SDL_Event event{};
  event.type = type;
  event.button.button = button;
  event.button.x = 10;
  event.button.y = 10;
  SDL_PushEvent(&event);
}

// Keys that type no character of the program's reach the key buffer as extended keys, so a
// dialog can refuse them: Ctrl or Alt with a key, and letters beyond ASCII.
TEST(StartupOnSdlTest, CombinationsAndForeignLettersAreExtendedKeys) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  start({"--scale", "1", "--no-aspect"});
  pushKey(SDL_KEYDOWN, SDL_SCANCODE_LCTRL, SDLK_LCTRL, KMOD_LCTRL);  // the modifier alone: nothing
  pushKey(SDL_KEYDOWN, SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL);
  pushKey(SDL_KEYDOWN, SDL_SCANCODE_B, SDLK_b, KMOD_LALT);
  pushText("b");  // typed by Alt+B on some systems: dropped
  pushKey(SDL_KEYDOWN, SDL_SCANCODE_E, SDLK_e);
  pushText("\xC3\xA9");  // an accented e
  pushKey(SDL_KEYDOWN, SDL_SCANCODE_E, SDLK_e, KMOD_RALT);
  pushText("e");  // the right Alt still types
  const std::string expected(
      "\0\xFE\0\xFE\0\xFF"
      "e",
      7);
  std::string keys;
  // A quiet poll sleeps until an event or a quarter of a second: poll only until they all came.
  for (int poll = 0; poll < 50 && keys.size() < expected.size(); ++poll) {
    while (KeyPressed()) {
      keys += ReadKey();
    }
  }
  EXPECT_EQ(keys, expected);
  const Ending ending = endingOf([] { quitProgram(""); });
  EXPECT_EQ(ending.status, 0);
  resetPointer();
}

// A click whose press and release arrive between two polls (a touchpad tap) still reads as a
// press once: the program reads the buttons only once per poll.
TEST(StartupOnSdlTest, AQuickClickIsSeenAsAPress) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  start({"--scale", "1", "--no-aspect"});
  pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT);
  pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT);
  int x = 0;
  int y = 0;
  EXPECT_EQ(readPointer(x, y), 2);
  EXPECT_EQ(readPointer(x, y), 0);
  const Ending ending = endingOf([] { quitProgram(""); });
  EXPECT_EQ(ending.status, 0);
  resetPointer();
}

}  // namespace
}  // namespace tolva

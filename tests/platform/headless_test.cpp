/*
 * Checks the Headless platform, which runs the program with no window. Delays and polls move a
 * virtual clock at once, tones are recorded instead of played, and a script of timed or idle
 * steps, keys, mouse moves and buttons feeds the program as it polls. run() wraps a piece of the
 * program and ends it when the script runs out or the time limit passes. Each test makes its own
 * Headless, and only Headless calls drive the platform functions.
 */
#include "platform/headless.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/platform.h"
#include "platform/startup.h"
#include "screen/display_memory.h"
#include "screen/pointer.h"
#include "tools/png/png.h"

namespace tolva {
namespace {

TEST(HeadlessTest, DelaysAdvanceTheClockAtOnceAndTimeTheTones) {
  Headless screen;
  // Traced: 500 Hz runs from 0 to 500 as one tone because the repeat does not split it. 1000 Hz
  // runs from 500 for 10 ms, the NoSound gap takes the clock to 560, and 12000 Hz runs 18 ms to
  // end at 578.
  Sound(500);
  Delay(300);
  Sound(500);  // the same tone goes on
  Delay(200);
  Sound(1000);
  Delay(10);
  NoSound();
  Delay(50);
  Sound(12000);
  Delay(18);
  EXPECT_EQ(elapsedMilliseconds(), 578u);
  const std::vector<Tone> expected = {{500, 0, 500}, {1000, 500, 10}, {12000, 560, 18}};
  EXPECT_EQ(screen.tones(), expected);
}

TEST(HeadlessTest, IdlePollsAdvanceTheClockAMillisecondEach) {
  Headless screen;
  for (int i = 0; i < 25; ++i) {
    pollPlatform();
  }
  EXPECT_EQ(elapsedMilliseconds(), 25u);
  EXPECT_EQ(screen.pollCount(), 25u);
}

TEST(HeadlessTest, TimedStepsLandInsideDelaysAtTheirTime) {
  Headless screen;
  std::vector<std::uint64_t> seen;
  auto note = [&] { seen.push_back(elapsedMilliseconds()); };
  // at() is an absolute time and after() is relative to the step before. So the second note fires
  // at 140, and at(30) is already past, so it fires at once, also at 140.
  screen.at(100).call(note).after(40).call(note).at(30).call(note);
  Delay(250);
  EXPECT_EQ(seen, (std::vector<std::uint64_t>{100, 140, 140}));
  EXPECT_EQ(elapsedMilliseconds(), 250u);
}

TEST(HeadlessTest, UntimedStepsWaitUntilTheProgramIsIdle) {
  Headless screen;
  int applied = 0;
  screen.call([&] { ++applied; }).call([&] { ++applied; });
  // A delay moves the clock but does not count as waiting for input, so untimed steps stay queued.
  Delay(100);
  EXPECT_EQ(applied, 0);  // busy: delays are not waiting for input
  pollPlatform();
  EXPECT_EQ(applied, 0);
  pollPlatform();
  EXPECT_EQ(applied, 1);  // one step per idle moment
  pollPlatform();
  pollPlatform();
  pollPlatform();
  EXPECT_EQ(applied, 2);
}

TEST(HeadlessTest, ScriptedKeysAndMouseReachTheProgram) {
  Headless screen;
  // x 700 and y -5 lie outside the 640-wide picture and are clamped. The right button reads as bit
  // value 2, and F1 arrives as a zero byte followed by its code.
  screen.move(700, -5).press(MouseButton::Right).key('N').extendedKey(KeyF1);
  while (!screen.scriptExhausted()) {
    pollPlatform();
  }
  const MouseReading mouse = mouseRead();
  EXPECT_EQ(mouse.buttons, 2);
  EXPECT_EQ(mouse.x + 1, 639);  // clamped to the picture
  EXPECT_EQ(mouse.y + 1, 0);
  EXPECT_EQ(ReadKey(), 'N');
  EXPECT_EQ(ReadKey(), '\0');
  EXPECT_EQ(ReadKey(), static_cast<char>(KeyF1));
}

TEST(HeadlessTest, ExhaustedScriptEndsTheRunAsAsked) {
  Headless screen;
  screen.key('x');
  screen.onScriptEnd(ScriptEnd::Return);
  // ScriptEnd::Return makes run() come back with scriptEnded set and no status once the program
  // polls with the script spent. The endless loop never ends by itself.
  const HeadlessRun returned = screen.run([] {
    while (!KeyPressed()) {
    }
    ReadKey();
    for (;;) {
      pollPlatform();
    }
  });
  EXPECT_TRUE(returned.scriptEnded);
  EXPECT_FALSE(returned.status);

  screen.key('y');
  // Quit ends as a normal quit would, printing an empty line and giving status 0.
  screen.onScriptEnd(ScriptEnd::Quit);
  testing::internal::CaptureStdout();
  const HeadlessRun quit = screen.run([] {
    for (;;) {
      pollPlatform();
    }
  });
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n");
  EXPECT_EQ(quit.status, 0);
}

TEST(HeadlessTest, RunPastItsTimeLimitFails) {
  Headless screen;
  screen.setTimeLimit(1000);
  // Delay(5000) carries the virtual clock past the 1000 ms limit, so run() throws instead of
  // returning.
  EXPECT_THROW(screen.run([] { Delay(5000); }), std::runtime_error);
}

TEST(HeadlessTest, PollHookSeesEveryPoll) {
  Headless screen;
  int polls = 0;
  screen.setPollHook([&] {
    if (++polls == 3) {
      deliverKey('q');
    }
  });
  // ReadKey keeps polling until a key is buffered, so the hook runs exactly three times before 'q'
  // appears.
  EXPECT_EQ(ReadKey(), 'q');
  EXPECT_EQ(polls, 3);
}

TEST(HeadlessTest, DumpsEitherPageAsPng) {
  Headless screen;
  DisplayMemory& memory = displayMemory();
  // The planes are cleared before and after, so this test and the ones after it start from a black
  // screen.
  memory.planes = {};
  memory.at(1, 2, 10, 5) = 0x80;  // page 1, pixel (40, 10): colour 4, red
  const auto path = std::filesystem::temp_directory_path() / "tolva_headless_page.png";
  ASSERT_TRUE(savePagePng(1, path));
  SDL_Surface* loaded = IMG_Load(path.string().c_str());
  ASSERT_NE(loaded, nullptr);
  SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->w, 640);
  EXPECT_EQ(image->h, 350);
  const auto* pixels = static_cast<const std::uint32_t*>(image->pixels);
  // The surface is converted to ARGB8888, four bytes a pixel, so the pitch in bytes divided by
  // four gives pixels per row.
  const int stride = image->pitch / 4;
  EXPECT_EQ(pixels[10 * stride + 40], 0xFFAA0000u);
  EXPECT_EQ(pixels[10 * stride + 41], 0xFF000000u);
  SDL_FreeSurface(image);
  std::filesystem::remove(path);
  memory.planes = {};
}

}  // namespace
}  // namespace tolva

// The speaker primitives and the cues built on them, timed on the headless clock.

#include "game/sound_cues.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/current_game.h"
#include "game/game_screens.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace tolva {
namespace {

// Each test gets fresh game screens and its own Headless platform, so the tone log and the clock
// start clean.
class SoundCueTest : public ::testing::Test {
 protected:
  SoundCueTest() {
    resetGameScreens();
    attachPlatform(screen);
  }

  // The beeps `sound` makes and the time it takes.
  std::vector<int> heard(const std::function<void()>& sound, std::uint64_t& took) {
    // Beeps advance the headless clock, so the time a sound takes is the difference of two
    // readings around it.
    const std::uint64_t start = elapsedMilliseconds();
    // Cleared first so the returned list holds only the beeps of `sound`.
    screen.clearTones();
    sound();
    took = elapsedMilliseconds() - start;
    std::vector<int> beeps;
    for (const Tone& t : screen.tones()) {
      // Every beep of every case is checked to last 50 ms.
      EXPECT_EQ(t.lengthMs, 50u);
      beeps.push_back(t.hertz);
    }
    return beeps;
  }

  Headless screen;
};

TEST_F(SoundCueTest, PrimitivesBeepFiftyMillisecondsEachWithNoGap) {
  struct Case {
    const char* name;
    std::function<void()> sound;
    std::vector<int> beeps;
  };
  const std::vector<Case> cases = {
      {"tone(440, 3)", [] { tone(440, 3); }, {440, 440, 440}},
      {"tone(440, 0)", [] { tone(440, 0); }, {}},
      {"tone(440, -2)", [] { tone(440, -2); }, {}},
      {"sweep(1000, 1500, 2)", [] { sweep(1000, 1500, 2); }, {1200, 1400, 1600, 1200, 1400, 1600}},
      {"sweep(1000, 1500, 0)", [] { sweep(1000, 1500, 0); }, {}},
      {"sweep(1500, 1500, 3)", [] { sweep(1500, 1500, 3); }, {}},
      {"cueNearGoal", cueNearGoal, {1200, 1400, 1600, 1800, 2000, 1200, 1400, 1600, 1800, 2000}},
      {"cueHint(discard)", [] { cueHint(true); }, {2000, 2000, 2000, 2000, 2000}},
      {"cueSelect", cueSelect, {12000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::uint64_t took = 0;
    EXPECT_EQ(heard(c.sound, took), c.beeps);
    // No gap between beeps: the sound takes exactly 50 ms per beep, and a silent case takes no
    // time at all.
    EXPECT_EQ(took, 50 * c.beeps.size());
  }
}

TEST_F(SoundCueTest, TheHandEndSweepIsNinetyOneBeeps) {
  std::uint64_t took = 0;
  const std::vector<int> beeps = heard([] { playCue(SoundCue::HandEnd); }, took);
  ASSERT_EQ(beeps.size(), 91u);
  EXPECT_EQ(beeps.front(), 700);
  // The thirteenth beep is 3100 Hz, which is 700 + 12 × 200, a rise of 200 Hz a beep from the
  // first one.
  EXPECT_EQ(beeps[12], 3100);
  EXPECT_EQ(took, 91u * 50);
}

// With the sound off a roll costs no time, but the coup fourré still waits 1800 ms; with it on,
// twelve 4000 Hz beeps add 600 ms, 2400 ms in all.
TEST_F(SoundCueTest, WithTheSoundOffCuesAreSilentButTheCoupFourreStillPauses) {
  currentGame().soundOn = false;
  std::uint64_t took = 0;
  EXPECT_TRUE(heard([] { playCue(SoundCue::Roll); }, took).empty());
  EXPECT_EQ(took, 0u);
  EXPECT_TRUE(heard([] { playCue(SoundCue::CoupFourre); }, took).empty());
  EXPECT_EQ(took, 1800u);

  currentGame().soundOn = true;
  EXPECT_EQ(heard([] { playCue(SoundCue::CoupFourre); }, took), std::vector<int>(12, 4000));
  EXPECT_EQ(took, 1800u + 12 * 50);
}

}  // namespace
}  // namespace tolva

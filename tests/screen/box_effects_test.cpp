/*
 * Checks the outline, corner-bracket, sliding and zooming box effects by reading page 0 of display
 * memory back. The fixture clears every plane and resets the drawing settings before and after
 * each test. litPixels collects each non-zero pixel of page 0, and litBounds shrinks those pixels
 * to one bounding box. The timed tests build a Headless backend and schedule callbacks on its
 * clock, so one frame of the effect is sampled in each pause before the effect erases itself.
 */
#include "screen/box_effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless.h"
#include "platform/platform.h"
#include "screen/display_memory.h"
#include "screen/drawing.h"
#include "screen/drawing_settings.h"

namespace tolva {
namespace {

using Points = std::set<std::pair<int, int>>;
using Bounds = std::array<int, 4>;  // x1, y1, x2, y2

class BoxEffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (auto& plane : displayMemory().planes)
      plane.fill(0);
    resetDrawingSettings();
  }
  void TearDown() override { resetDrawingSettings(); }
  // The smallest rectangle holding every lit pixel.
  static Bounds litBounds() {
    // Starts inverted so the first lit pixel sets all four edges; with nothing lit, the result
    // stays {ScreenWidth, ScreenHeight, -1, -1}.
    Bounds bounds{ScreenWidth, ScreenHeight, -1, -1};
    for (const auto& [x, y] : litPixels()) {
      bounds = {std::min(bounds[0], x), std::min(bounds[1], y), std::max(bounds[2], x),
                std::max(bounds[3], y)};
    }
    return bounds;
  }
  static Points litPixels() {
    Points lit;
    for (int y = 0; y < ScreenHeight; ++y) {
      for (int x = 0; x < ScreenWidth; ++x) {
        if (displayMemory().pixel(0, x, y) != 0)
          lit.insert({x, y});
      }
    }
    return lit;
  }
};

TEST_F(BoxEffectsTest, EveryEffectLeavesTheScreenAsItFoundIt) {
  struct Case {
    std::string name;
    std::function<void()> effect;
    // The number of pauses the effect is expected to wait through, checked at 18 ms each:
    // zoomOpen's 7 + 6 = 13 pauses must take at least 234 ms.
    int pauses;
  };
  const Rect item{20, 30, 90, 42};
  const Rect dialog{150, 80, 490, 270};
  const std::vector<Case> cases = {
      {"outlineBox drawn twice",
       [] {
         outlineBox(10, 10, 200, 100, 7);
         outlineBox(10, 10, 200, 100, 7);
       },
       0},
      {"outlineCorners drawn twice",
       [] {
         outlineCorners(10, 10, 12, 100, 7);
         outlineCorners(10, 10, 12, 100, 7);
       },
       0},
      {"slideOutline", [] { slideOutline(500, 300, 17, 23, 113, 119); }, 7},
      {"zoomCorners", [&] { zoomCorners(item, dialog); }, 6},
      {"zoomCorners inward", [&] { zoomCorners(dialog, item); }, 6},
      {"zoomOpen", [&] { zoomOpen(item, dialog); }, 7 + 6},
      {"zoomClose", [&] { zoomClose(item, dialog); }, 6 + 7},
  };
  // Fills every plane with a fixed linear congruential sequence, keeping the top byte of the
  // state. Each effect is then checked against a busy screen, where every bit it flips must flip
  // back.
  std::uint32_t state = 99;
  for (auto& plane : displayMemory().planes) {
    for (auto& byte : plane) {
      state = state * 1664525u + 1013904223u;
      byte = static_cast<std::uint8_t>(state >> 24);
    }
  }
  const DisplayMemory before = displayMemory();
  for (const Case& c : cases) {
    // Set before each case so that every case starts in the same mode, and a case that leaves
    // another mode behind fails its own check.
    drawingSettings().drawMode = DrawOr;
    const std::uint64_t start = elapsedMilliseconds();
    c.effect();
    EXPECT_GE(elapsedMilliseconds() - start, static_cast<std::uint64_t>(18 * c.pauses)) << c.name;
    EXPECT_EQ(drawingSettings().drawMode, DrawOr) << c.name;
    // Only the planes are compared, so a changed generation counter does not count as a
    // difference.
    EXPECT_TRUE(displayMemory().planes == before.planes) << c.name;
  }
}

TEST_F(BoxEffectsTest, OutlineBoxShowsInGreyAndKeepsItsCorners) {
  outlineBox(10, 20, 15, 24, 7);
  EXPECT_EQ(displayMemory().pixel(0, 12, 20), 7);  // on black: light grey
  EXPECT_EQ(displayMemory().pixel(0, 15, 22), 7);
  for (const auto& [x, y] : Points{{10, 20}, {15, 20}, {10, 24}, {15, 24}}) {
    EXPECT_EQ(displayMemory().pixel(0, x, y), 0) << x << "," << y;
  }
  // The top and bottom edges light x 11..14 and the sides light y 21..23; with the four corners
  // black, that gives 2 x 4 + 2 x 3 = 14 pixels.
  EXPECT_EQ(litPixels().size(), 2u * 4u + 2u * 3u);

  drawLine(30, 40, 40, 40, 15);
  outlineBox(30, 40, 40, 45, 7);
  // The 7 on black and the 8 on white match 0 xor 7 and 15 xor 7.
  EXPECT_EQ(displayMemory().pixel(0, 35, 40), 8);  // on white: dark grey
}

TEST_F(BoxEffectsTest, NarrowCornerBracketsAreSinglePixelsAcross) {
  outlineCorners(10, 10, 12, 30, 7);  // qx 0, qy 5
  // Only the two columns light up: rows 11..15 down from the top and rows 25..29 up from the
  // bottom, five rows each to match qy.
  Points expected;
  for (int x : {10, 12}) {
    for (int y = 11; y <= 15; ++y)
      expected.insert({x, y});
    for (int y = 25; y <= 29; ++y)
      expected.insert({x, y});
  }
  EXPECT_EQ(litPixels(), expected);  // the corners are written twice and stay black
}

TEST_F(BoxEffectsTest, CornerBracketsReachAQuarterOfEachSide) {
  outlineCorners(0, 0, 40, 20, 7);  // qx 10, qy 5
  const Points lit = litPixels();
  EXPECT_TRUE(lit.contains({10, 0}));
  EXPECT_FALSE(lit.contains({11, 0}));
  EXPECT_TRUE(lit.contains({30, 20}));
  EXPECT_FALSE(lit.contains({29, 20}));
  EXPECT_TRUE(lit.contains({40, 5}));
  EXPECT_FALSE(lit.contains({40, 6}));
  // Each of the four corners lights a 10-pixel horizontal arm and a 5-pixel vertical arm beside
  // its black corner pixel, 60 pixels in all.
  EXPECT_EQ(lit.size(), 4u * 10u + 4u * 5u);
}

// The outline seen during each pause: the clock of the headless backend passes a step 1 ms into
// every 18 ms pause, and the step notes what is on the screen.
TEST_F(BoxEffectsTest, SlidingOutlineKeepsItsSizeAndStopsShortByTheRemainder) {
  Headless screen;
  std::vector<Bounds> frames;
  // Seven samples, at 1, 19, 37 ... 109 ms from now, one for each pause of the slide.
  for (int k = 0; k <= 6; ++k) {
    screen.at(screen.elapsedMilliseconds() + 1 + 18 * static_cast<std::uint64_t>(k)).call([&] {
      frames.push_back(litBounds());
    });
  }
  slideOutline(0, 0, 20, 15, 30, 25);  // steps of 3 and 2
  const std::vector<Bounds> expected = {{20, 15, 30, 25}, {17, 13, 27, 23}, {14, 11, 24, 21},
                                        {11, 9, 21, 19},  {8, 7, 18, 17},   {5, 5, 15, 15},
                                        {2, 3, 12, 13}};
  // Each frame moves by (-3, -2) and keeps the 10 x 10 size. After six steps the box stops at (2,
  // 3), not at the (0, 0) target.
  EXPECT_EQ(frames, expected);
  EXPECT_TRUE(litPixels().empty());
}

TEST_F(BoxEffectsTest, CornerBracketsGrowFromTheCentreTowardTheTarget) {
  Headless screen;
  std::vector<Bounds> frames;
  for (int k = 0; k < 6; ++k) {
    screen.at(screen.elapsedMilliseconds() + 1 + 18 * static_cast<std::uint64_t>(k)).call([&] {
      frames.push_back(litBounds());
    });
  }
  // A 10 x 6 centred in B is (125,117)-(135,123); the steps are 25 div 6 = 4 and 17 div 6 = 2.
  zoomCorners({0, 0, 10, 6}, {100, 100, 160, 140});
  ASSERT_EQ(frames.size(), 6u);
  // Five steps out from the centre box: 125 - 5 x 4 = 105, 117 - 5 x 2 = 107, 135 + 20 = 155 and
  // 123 + 10 = 133, still inside the target.
  EXPECT_EQ(frames.front(), (Bounds{105, 107, 155, 133}));  // all six brackets are up
  EXPECT_TRUE(litPixels().empty());
}

}  // namespace
}  // namespace tolva

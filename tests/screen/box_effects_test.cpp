#include "screen/box_effects.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "screen/display_memory.h"
#include "screen/drawing.h"
#include "screen/platform.h"

namespace tolva {
namespace {

using Points = std::set<std::pair<int, int>>;

class BoxEffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (auto& plane : displayMemory().planes)
      plane.fill(0);
    selectDrawingPage(0);
    drawMode = DrawReplace;
  }
  void TearDown() override { drawMode = DrawReplace; }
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
  std::uint32_t state = 99;
  for (auto& plane : displayMemory().planes) {
    for (auto& byte : plane) {
      state = state * 1664525u + 1013904223u;
      byte = static_cast<std::uint8_t>(state >> 24);
    }
  }
  const DisplayMemory before = displayMemory();
  for (const Case& c : cases) {
    drawMode = DrawOr;
    const std::uint64_t start = elapsedMilliseconds();
    c.effect();
    EXPECT_GE(elapsedMilliseconds() - start, static_cast<std::uint64_t>(18 * c.pauses)) << c.name;
    EXPECT_EQ(drawMode, DrawOr) << c.name;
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
  EXPECT_EQ(litPixels().size(), 2u * 4u + 2u * 3u);

  drawLine(30, 40, 40, 40, 15);
  outlineBox(30, 40, 40, 45, 7);
  EXPECT_EQ(displayMemory().pixel(0, 35, 40), 8);  // on white: dark grey
}

TEST_F(BoxEffectsTest, NarrowCornerBracketsAreSinglePixelsAcross) {
  outlineCorners(10, 10, 12, 30, 7);  // qx 0, qy 5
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
  EXPECT_EQ(lit.size(), 4u * 10u + 4u * 5u);
}

}  // namespace
}  // namespace tolva

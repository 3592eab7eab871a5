/*
 * Tests how click areas are stacked, found and removed on a window, and how trackButtonPress
 * follows a press on a button. Area coordinates are relative to the window, while lookups and
 * pointer positions use screen coordinates, so with the window at (100, 100) an area at 10..50
 * covers 110..150. The ButtonPress fixture draws a dialog with one button and keeps its screen
 * bytes. Each test can then check that tracking leaves the screen exactly as it was.
 */
#include "ui/click_areas.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/ui/ui_test_support.h"

namespace tolva {
namespace {

using ClickAreaTest = UiTest;

TEST_F(ClickAreaTest, TheNewestEnabledAreaHoldingThePointWinsEdgesIncluded) {
  Window& w = openWindow(100, 100, 200, 200);
  ClickArea& first = addClickArea(w, 10, 10, 50, 50, true, nullptr, false);
  ClickArea& second = addClickArea(w, 30, 30, 60, 60, true, nullptr, false);
  addClickArea(w, 0, 0, 100, 100, false, nullptr, false);
  struct Case {
    int x, y;
    ClickArea* expected;
  };
  // (140, 140) and (150, 150) lie in both enabled areas and get the newer one; (150, 109) is one
  // row above the first area.
  const std::vector<Case> cases = {
      {120, 120, &first},  {110, 110, &first},  // first's top-left corner
      {140, 140, &second}, {150, 150, &second},
      {160, 160, &second},                       // second's bottom-right corner
      {161, 160, nullptr}, {105, 105, nullptr},  // only the disabled area is there
      {150, 109, nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(clickAreaAt(w, c.x, c.y), c.expected) << c.x << ", " << c.y;
  }
  // Ids count from 1 in the order areas are added, and the disabled area still counts towards
  // areaCount.
  EXPECT_EQ(first.id, 1);
  EXPECT_EQ(second.id, 2);
  EXPECT_EQ(w.areaCount, 3);
}

TEST_F(ClickAreaTest, RemovedAreasGiveTheirIdsBack) {
  Window& w = openWindow(0, 20, 50, 50);
  addClickArea(w, 1, 1, 5, 5, true, nullptr, false);
  addClickArea(w, 1, 1, 5, 5, true, nullptr, false);
  // The head of the list is the newest area, so this marks the second one; removing down to it
  // drops the two added later.
  const ClickArea* mark = w.areas.get();
  addClickArea(w, 1, 1, 5, 5, true, nullptr, false);
  addClickArea(w, 1, 1, 5, 5, true, nullptr, false);

  removeClickAreas(w, mark);
  EXPECT_EQ(w.areas.get(), mark);
  EXPECT_EQ(w.areaCount, 2);
  // In both removals the next id is areaCount + 1, so removed ids are handed out again.
  EXPECT_EQ(addClickArea(w, 1, 1, 5, 5, true, nullptr, false).id, 3);

  removeClickAreas(w);
  EXPECT_EQ(w.areas, nullptr);
  EXPECT_EQ(w.areaCount, 0);
  EXPECT_EQ(addClickArea(w, 1, 1, 5, 5, true, nullptr, false).id, 1);
}

// A dialog with one button: a blue area with a black dot in its top-left corner.
class ButtonPress : public ClickAreaTest {
 protected:
  // The button is drawn in screen coordinates: blue over 120..155 by 120..132, with a black pixel
  // at (120, 120). This matches the area at 20..55 by 20..32 in the window.
  ButtonPress() : dialog(openWindow(100, 100, 200, 160)) {
    fillRect(windowRect(), 7);
    fillRect({120, 120, 155, 132}, 1);
    fillRect({120, 120, 120, 120}, 0);
    button = &addClickArea(dialog, 20, 20, 55, 32, true, nullptr, false);
    resting = pageBytes(0);
  }
  [[nodiscard]] Rect windowRect() const { return {dialog.x1, dialog.y1, dialog.x2, dialog.y2}; }

  // The press that the caller saw before calling trackButtonPress.
  void pressAt(int x, int y) {
    screen.at(0).move(x, y);
    screen.at(0).press();
  }
  bool track() {
    bool counts = false;
    // Running under screen.run lets trackButtonPress read the scripted pointer moves and button
    // changes.
    screen.run([&] { counts = trackButtonPress(dialog, *button); });
    return counts;
  }

  Window& dialog;
  ClickArea* button = nullptr;
  PageBytes resting;
};

TEST_F(ButtonPress, PressingAndReleasingOnTheButtonCounts) {
  int pressedDot = -1;
  int pressedCorner = -1;
  // (130, 125) is inside the button; the pixel checks run while the button is still held.
  pressAt(130, 125);
  screen.call([&] {
    pressedDot = pixelAt(122, 122);
    pressedCorner = pixelAt(120, 120);
  });
  screen.release();

  EXPECT_TRUE(track());
  EXPECT_EQ(pressedDot, 0);     // the dot moved two pixels right and down
  EXPECT_EQ(pressedCorner, 7);  // and the dialog's grey took its place
  EXPECT_EQ(pageBytes(0), resting);
  EXPECT_EQ(topWindow(), &dialog);
}

TEST_F(ButtonPress, SlidingOffTheButtonDoesNotCount) {
  int pressedDot = -1;
  pointer().softPointerAlways = true;
  showPointer();
  pressAt(155, 132);  // the button's bottom-right corner
  screen.call([&] { pressedDot = pixelAt(122, 122); }).move(180, 150);

  EXPECT_FALSE(track());
  hidePointer();
  EXPECT_EQ(pressedDot, 0);
  EXPECT_EQ(pageBytes(0), resting);
}

TEST_F(ButtonPress, APointerAlreadyOffTheButtonDrawsNothingAndCounts) {
  // x 156 is one column right of the button's right edge 155, and edges count as inside.
  pressAt(156, 125);
  EXPECT_TRUE(track());
  EXPECT_EQ(screen.pollCount(), 1u);  // it returned at its first reading
  EXPECT_EQ(pageBytes(0), resting);
}

}  // namespace
}  // namespace tolva

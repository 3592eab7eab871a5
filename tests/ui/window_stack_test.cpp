/*
 * Tests the window stack directly: opening and closing windows saves and restores what lies
 * beneath, lifted windows are freed without touching the screen, and windows are linked and
 * unlinked with ownership held by below pointers. They also cover the hit test, setting the stack
 * aside and putting it back, and repeating a window's saved image elsewhere. Each test starts from
 * UiTest's cleared display and leaves nothing open.
 */
#include "ui/window_stack.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/startup.h"
#include "tests/ui/ui_test_support.h"
#include "ui/click_areas.h"

namespace tolva {
namespace {

using WindowStackTest = UiTest;

TEST_F(WindowStackTest, ClosingOverlappingWindowsGivesBackTheScreen) {
  std::mt19937 random(7);
  fillPageRandomly(random, 0);
  const PageBytes before = pageBytes(0);

  openWindow(13, 20, 150, 90);
  fillRect({13, 20, 150, 90}, 4);
  openWindow(99, 61, 203, 130);
  fillRect({99, 61, 203, 130}, 9);
  // This shows the fills changed the page, so the later equality proves that the images were
  // restored and not merely that nothing happened.
  ASSERT_NE(pageBytes(0), before);
  // Windows close from the top, so the second window's image goes back first.
  closeWindow();
  closeWindow();

  EXPECT_EQ(pageBytes(0), before);
  EXPECT_EQ(topWindow(), nullptr);
}

TEST_F(WindowStackTest, ClosingPutsTheImageOnTheDrawingPageOfThatMoment) {
  fillRect({0, 0, 639, 349}, 2);
  openWindow(40, 40, 80, 80);
  fillRect({40, 40, 80, 80}, 14);
  // Closing writes the saved image onto page 1, the drawing page at that moment, and not onto page
  // 0 where the window was opened.
  selectDrawingPage(1);
  closeWindow();
  selectDrawingPage(0);

  EXPECT_EQ(displayMemory().pixel(1, 60, 60), 2);
  // The rest of page 1 keeps the zero that InitGraph() left there.
  EXPECT_EQ(displayMemory().pixel(1, 39, 60), 0);  // only the window's rectangle lands there
  EXPECT_EQ(pixelAt(60, 60), 14);
}

TEST_F(WindowStackTest, ClosingAnEmptyStackStopsTheProgram) {
  testing::internal::CaptureStdout();
  std::optional<int> status;
  try {
    // Closing with no window prints the message and ends by throwing ProgramExit with status 1. It
    // is caught here so the test can check both.
    closeWindow();
  } catch (const ProgramExit& end) {
    status = end.status;
  }
  const std::string printed = testing::internal::GetCapturedStdout();

  EXPECT_EQ(status, 1);
  EXPECT_EQ(printed, "Pop Image Error. No image on stack\n");
}

TEST_F(WindowStackTest, NewWindowsAreMovableShownAndBoundByTheScreen) {
  // createWindow() hands back an owned window that is not yet on the stack. Its drag bounds
  // default to the whole 640 by 350 screen.
  const std::unique_ptr<Window> w = createWindow(10, 20, 30, 40);

  EXPECT_TRUE(w->movable);
  EXPECT_TRUE(w->shown);
  EXPECT_EQ(w->areas, nullptr);
  EXPECT_EQ(w->areaCount, 0);
  EXPECT_EQ(w->owner, nullptr);
  EXPECT_EQ(w->dragMinX, 0);
  EXPECT_EQ(w->dragMinY, 0);
  EXPECT_EQ(w->dragMaxX, 639);
  EXPECT_EQ(w->dragMaxY, 349);
  EXPECT_EQ(w->imageSize, ImageSize(10, 20, 30, 40));
  EXPECT_EQ(w->image.bytes().size(), w->imageSize);
  EXPECT_EQ(topWindow(), nullptr);  // not linked
}

TEST_F(WindowStackTest, LinkingAndUnlinkingInTheMiddleKeepsBothDirections) {
  Window& bottom = openWindow(0, 0, 10, 10);
  Window& top = openWindow(0, 0, 10, 10);
  // insertWindowAbove() takes ownership and splices the window between bottom and top. below holds
  // ownership and above is a plain pointer.
  Window& middle = insertWindowAbove(createWindow(5, 5, 8, 8), &bottom);

  EXPECT_EQ(topWindow(), &top);
  EXPECT_EQ(bottom.above, &middle);
  EXPECT_EQ(middle.below.get(), &bottom);
  EXPECT_EQ(middle.above, &top);
  EXPECT_EQ(top.below.get(), &middle);

  // Unlinking gives ownership back and joins the neighbours to each other.
  std::unique_ptr<Window> taken = unlinkWindow(middle);
  EXPECT_EQ(taken.get(), &middle);
  EXPECT_EQ(bottom.above, &top);
  EXPECT_EQ(top.below.get(), &bottom);

  insertWindowAbove(std::move(taken), &top);
  EXPECT_EQ(topWindow(), &middle);
  freeWindow(unlinkWindow(middle));
  EXPECT_EQ(topWindow(), &top);
  EXPECT_EQ(top.above, nullptr);
}

TEST_F(WindowStackTest, TheHitTestTakesTheHighestShownWindowStrictlyInside) {
  Window& lower = openWindow(100, 100, 200, 200);
  Window& upper = openWindow(150, 150, 250, 250);
  Window& lifted = openWindow(90, 90, 300, 300);
  lifted.shown = false;
  struct Case {
    int x, y;
    Window* expected;
  };
  // Border pixels are not inside and lifted windows are skipped. So (150, 175) on upper's left
  // column falls through to lower, and (95, 95) inside the lifted window finds nothing.
  const std::vector<Case> cases = {
      {120, 120, &lower},   {175, 175, &upper},  {150, 175, &lower},  // upper's left column
      {200, 120, nullptr},  {100, 150, nullptr}, {199, 199, &upper},  // lower's outline
      {249, 249, &upper},   {250, 200, nullptr}, {95, 95, nullptr},   // the lifted window
      {-150, 150, nullptr},  // left of the screen, which is never inside
  };
  for (const Case& c : cases) {
    EXPECT_EQ(windowAt(c.x, c.y), c.expected) << c.x << ", " << c.y;
  }
}

TEST_F(WindowStackTest, FreeingALiftedWindowLeavesTheScreenAlone) {
  Window& w = openWindow(20, 20, 60, 60);
  fillRect({20, 20, 60, 60}, 5);
  addClickArea(w, 1, 1, 5, 5, true, nullptr, false);
  // The window is hidden by the flag alone, with no liftWindow(), so freeing it must not restore
  // its saved image.
  w.shown = false;
  const PageBytes before = pageBytes(0);

  freeWindow(unlinkWindow(w));

  EXPECT_EQ(pageBytes(0), before);
  EXPECT_EQ(topWindow(), nullptr);
}

TEST_F(WindowStackTest, ClosingDownToARememberedWindow) {
  Window& bar = openWindow(0, 0, 639, 16);
  openWindow(10, 30, 40, 60);
  openWindow(20, 40, 50, 70);

  // The windows above bar close, and bar itself stays open.
  closeWindowsAbove(bar);

  EXPECT_EQ(topWindow(), &bar);
}

TEST_F(WindowStackTest, ASetAsideStackIsOutOfReachUntilItIsPutBack) {
  fillRect({0, 0, 639, 349}, 1);
  Window& game = openWindow(100, 100, 300, 200);
  fillRect({100, 100, 300, 200}, 12);
  // With the stack set aside, new windows go onto an empty stack. Closing them leaves the game's
  // colour 12 on screen.
  std::unique_ptr<Window> saved = setWindowStackAside();

  EXPECT_EQ(topWindow(), nullptr);
  EXPECT_EQ(windowAt(150, 150), nullptr);
  openWindow(120, 120, 200, 180);
  fillRect({120, 120, 200, 180}, 3);
  closeWindow();
  EXPECT_EQ(topWindow(), nullptr);
  EXPECT_EQ(pixelAt(150, 150), 12);

  // Putting the stack back makes game the top again, and closing it restores the colour 1 that it
  // saved.
  restoreWindowStack(std::move(saved));
  EXPECT_EQ(topWindow(), &game);
  EXPECT_EQ(windowAt(150, 150), &game);
  closeWindow();
  EXPECT_EQ(pixelAt(150, 150), 1);
}

TEST_F(WindowStackTest, AWindowImageCanBeRepeatedElsewhere) {
  fillRect({0, 0, 639, 349}, 6);
  fillRect({10, 10, 20, 20}, 11);
  Window& w = openWindow(10, 10, 20, 20);

  // The window saved the 11 by 11 block of colour 11 under it. Putting it at (203, 50) covers 203
  // to 213, so column 214 and column 202 keep colour 6.
  putWindowImage(203, 50, w, PutCopy);

  EXPECT_EQ(pixelAt(203, 50), 11);
  EXPECT_EQ(pixelAt(213, 60), 11);
  EXPECT_EQ(pixelAt(214, 60), 6);
  EXPECT_EQ(pixelAt(202, 50), 6);
  EXPECT_EQ(topWindow(), &w);
}

}  // namespace
}  // namespace tolva

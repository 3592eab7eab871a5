/*
 * Tests eventStep, dragWindowAt and modalClickStep by scripting pointer moves and button changes
 * on the shared screen and running each call under screen.run. The fixture opens a 200 by 100
 * window at (100, 100) filled with colour 14. A click area on its left half has a handler
 * returning 7, and a hover area on its right half has one returning 4, so a step's handlerResult
 * tells which one ran. The cases show the button state as a bit mask (left 1, right 2, third 4),
 * and the right button drags windows instead of running handlers.
 */
#include "ui/event_loop.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "tests/ui/ui_test_support.h"
#include "ui/overlap.h"

namespace tolva {
namespace {

// A button value outside the named ones; the cases expect it to appear as state 4.
constexpr auto ThirdButton = static_cast<MouseButton>(4);

// Global so the plain handler functions can count calls; the fixture zeroes them for each test.
int clickCalls = 0;
int hoverCalls = 0;
std::uint16_t onClick(Window&, ClickArea&) {
  ++clickCalls;
  return 7;
}
std::uint16_t onHover(Window&, ClickArea&) {
  ++hoverCalls;
  return 4;
}

// A movable window with a click area on its left half and a hover area on its right half.
class EventLoopTest : public UiTest {
 protected:
  EventLoopTest() : w(openWindow(100, 100, 300, 200)) {
    clickCalls = 0;
    hoverCalls = 0;
    fillRect({100, 100, 300, 200}, 14);
    click = &addClickArea(w, 10, 10, 90, 90, true, onClick, false);
    hover = &addClickArea(w, 110, 10, 190, 90, true, onHover, true);
  }

  // One event step with the pointer at (x, y) and exactly the given buttons down.
  EventStepResult stepAt(int x, int y, const std::vector<MouseButton>& buttons) {
    screen.at(0).move(x, y);
    // Releasing all three first makes the button state exactly the given set, whatever the
    // previous case left held.
    for (MouseButton b : {MouseButton::Left, MouseButton::Right, ThirdButton}) {
      screen.at(0).release(b);
    }
    for (MouseButton b : buttons) {
      screen.at(0).press(b);
    }
    EventStepResult result;
    screen.run([&] { result = eventStep(); });
    return result;
  }

  Window& w;
  ClickArea* click = nullptr;
  ClickArea* hover = nullptr;
};

TEST_F(EventLoopTest, HandlersRunOnALeftPressOrOnHoverAndTheButtonsStayApart) {
  struct Case {
    const char* what;
    int x, y;
    std::vector<MouseButton> buttons;
    std::uint16_t expectedButtons;
    std::optional<std::uint16_t> expectedResult;
    bool onWindow;
  };
  // On screen the click area covers 110..190 and the hover area 210..290, both for y 110..190.
  // (100, 150) lies on the window's left edge, which the step does not report as the window.
  const std::vector<Case> cases = {
      {"desktop", 20, 300, {MouseButton::Left}, 1, std::nullopt, false},
      {"click area, left", 150, 150, {MouseButton::Left}, 1, 7, true},
      {"click area, no button", 150, 150, {}, 0, std::nullopt, true},
      {"click area, both",
       150,
       150,
       {MouseButton::Left, MouseButton::Right},
       3,
       std::nullopt,
       true},
      // A third button gives state 4, the help book's end code, but never as a handler result.
      {"click area, third button", 150, 150, {ThirdButton}, 4, std::nullopt, true},
      {"hover area, no button", 250, 150, {}, 0, 4, true},
      {"window outline", 100, 150, {MouseButton::Left}, 1, std::nullopt, false},
  };
  for (const Case& c : cases) {
    const EventStepResult result = stepAt(c.x, c.y, c.buttons);
    EXPECT_EQ(result.buttons, c.expectedButtons) << c.what;
    EXPECT_EQ(result.handlerResult, c.expectedResult) << c.what;
    EXPECT_EQ(result.window, c.onWindow ? &w : nullptr) << c.what;
  }
  // Handlers ran only for the one left press on the click area and the one unpressed rest on the
  // hover area; both buttons together, or the third button, run none.
  EXPECT_EQ(clickCalls, 1);
  EXPECT_EQ(hoverCalls, 1);
}

TEST_F(EventLoopTest, TheRightButtonDragsInsteadOfRunningTheHandler) {
  screen.at(0).move(250, 150);
  screen.at(0).press(MouseButton::Right);
  // These moves are +60 and +30 from the press point, so the window's corner goes from (100, 100)
  // to (160, 130) and its far corner to (360, 230).
  screen.move(300, 170).move(310, 180).release(MouseButton::Right);
  EventStepResult result;
  screen.run([&] { result = eventStep(); });

  EXPECT_EQ(result.buttons, RightButton);
  EXPECT_EQ(result.window, &w);
  EXPECT_FALSE(result.handlerResult.has_value());
  EXPECT_EQ(hoverCalls, 0);
  EXPECT_EQ(w.x1, 160);
  EXPECT_EQ(w.y1, 130);
  // (358, 228) is inside the moved window; (150, 110) was inside the old one but is now left of
  // it.
  EXPECT_EQ(pixelAt(358, 228), 14);
  EXPECT_EQ(pixelAt(150, 110), 0);  // the desktop where the window was
}

TEST_F(EventLoopTest, AWindowThatMustStayPutIsNotDragged) {
  setWindowMovable(w, false);
  const PageBytes before = pageBytes(0);
  const auto generation = displayMemory().generation;
  screen.at(0).move(150, 150);
  screen.at(0).press(MouseButton::Right);
  EventStepResult result;
  screen.run([&] { result = eventStep(); });

  EXPECT_EQ(result.buttons, RightButton);
  // An unchanged generation shows nothing was written to display memory, not even a drag outline.
  EXPECT_EQ(displayMemory().generation, generation);
  EXPECT_EQ(pageBytes(0), before);
}

TEST_F(EventLoopTest, ADragStopsAtItsBounds) {
  struct Case {
    Rect bounds;
    int toX, toY;
    int expectedX1, expectedY1;
  };
  // The window stays 200 by 100 and is grabbed 50 pixels in, so the wanted corner is (toX - 50,
  // toY - 50), clamped to keep the window within the bounds. (630, 340) wants (580, 290) and stops
  // at (439, 249), because 439 + 200 = 639 and 249 + 100 = 349. Cases run in order, each starting
  // from where the last one left the window.
  const std::vector<Case> cases = {
      {{0, 0, 639, 349}, 5, 5, 0, 0},          // the screen's top-left corner
      {{0, 0, 639, 349}, 630, 340, 439, 249},  // the far edges on the screen's far edges
      {{50, 20, 400, 300}, 0, 330, 50, 200},
      {{50, 20, 400, 300}, 380, 30, 200, 20},
  };
  for (const Case& c : cases) {
    w.dragMinX = c.bounds.x1;
    w.dragMinY = c.bounds.y1;
    w.dragMaxX = c.bounds.x2;
    w.dragMaxY = c.bounds.y2;
    screen.at(0).move(w.x1 + 50, w.y1 + 50);
    screen.at(0).press(MouseButton::Right);
    screen.move(c.toX, c.toY).release(MouseButton::Right);
    Window* dragged = nullptr;
    screen.run([&] { dragged = dragWindowAt(w.x1 + 50, w.y1 + 50); });
    EXPECT_EQ(dragged, &w);
    EXPECT_EQ(w.x1, c.expectedX1) << c.toX << ", " << c.toY;
    EXPECT_EQ(w.y1, c.expectedY1) << c.toX << ", " << c.toY;
    EXPECT_EQ(w.x2 - w.x1, 200);
    EXPECT_EQ(w.y2 - w.y1, 100);
  }
}

TEST_F(EventLoopTest, ADragReleasedWhereItStartedChangesNothing) {
  const PageBytes before = pageBytes(0);
  pointer().softPointerAlways = true;
  showPointer();
  screen.at(0).move(150, 150);
  screen.at(0).press(MouseButton::Right);
  bool outlineShown = false;
  // Midway through the drag the screen differs, showing an outline is drawn. Returning to the
  // start and releasing must leave the bytes, the stack and the position as before.
  screen.move(200, 190).call([&] { outlineShown = pageBytes(0) != before; });
  screen.move(150, 150).release(MouseButton::Right);
  screen.run([] { eventStep(); });
  hidePointer();

  EXPECT_TRUE(outlineShown);
  EXPECT_EQ(pageBytes(0), before);
  EXPECT_EQ(topWindow(), &w);
  EXPECT_EQ(w.x1, 100);
  EXPECT_EQ(w.y1, 100);
}

TEST_F(EventLoopTest, ADialogStepReturnsTheButtonPressedAndReleasedOnIt) {
  // On screen, ok covers 170..210 by 170..185, the disabled area 230..270, and the third area
  // 350..390, which the cover window on top hides.
  Window& dialog = openWindow(150, 150, 400, 250);
  fillRect({150, 150, 400, 250}, 15);
  ClickArea& ok = addClickArea(dialog, 20, 20, 60, 35, true, nullptr, false);
  addClickArea(dialog, 80, 20, 120, 35, false, nullptr, false);
  Window& cover = openWindow(350, 160, 420, 240);  // over the dialog's right part
  fillRect({350, 160, 420, 240}, 5);
  addClickArea(dialog, 200, 20, 240, 35, true, nullptr, false);  // under the cover
  const PageBytes before = pageBytes(0);

  struct Case {
    int x, y;
    ClickArea* expected;
  };
  const std::vector<Case> cases = {
      {180, 180, &ok},
      {250, 180, nullptr},  // the disabled button
      {370, 180, nullptr},  // the covered button
      {120, 120, nullptr},  // another window
  };
  for (const Case& c : cases) {
    screen.at(0).move(c.x, c.y);
    screen.at(0).press();
    screen.release();
    ClickArea* clicked = nullptr;
    screen.run([&] { clicked = modalClickStep(dialog); });
    screen.at(0).release();
    EXPECT_EQ(clicked, c.expected) << c.x << ", " << c.y;
    EXPECT_EQ(pageBytes(0), before) << c.x << ", " << c.y;
  }
  // The step leaves the window stack alone: the cover stays on top even after clicks on the
  // dialog.
  EXPECT_EQ(topWindow(), &cover);
}

TEST_F(EventLoopTest, ADialogStepStillLetsWindowsBeDragged) {
  Window& dialog = openWindow(350, 220, 500, 300);
  screen.at(0).move(150, 150);
  screen.at(0).press(MouseButton::Right);
  screen.move(160, 140).release(MouseButton::Right);
  ClickArea* clicked = click;  // anything but none
  screen.run([&] { clicked = modalClickStep(dialog); });

  EXPECT_EQ(clicked, nullptr);
  // The right-drag from (150, 150) to (160, 140) moved the first window by +10, -10, even though
  // it is not the dialog.
  EXPECT_EQ(w.x1, 110);
  EXPECT_EQ(w.y1, 90);
}

}  // namespace
}  // namespace tolva

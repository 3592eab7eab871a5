/*
 * Runs the polling steps of the event loop. Each step reads the pointer once, finds the window and
 * click area under it, and then drags the window, calls the area's handler, or does nothing. A
 * drag goes through dragWindowAt, which moves an outline with dragOutline and moves the real
 * window only once every button is up, so the stack and the screen change once per drag.
 */
#include "ui/event_loop.h"

#include "screen/pointer.h"
#include "ui/overlap.h"

namespace tolva {

namespace {

// Drags are drawn in light grey: grey on black, dark grey on white.
constexpr int DragOutlineColour = 7;

Rect dragBounds(const Window& w) {
  return {w.dragMinX, w.dragMinY, w.dragMaxX, w.dragMaxY};
}

// Keeps the range [start, start + length] within [minimum, maximum], the low end first.
int keepWithin(int start, int length, int minimum, int maximum) {
  if (start < minimum) {
    return minimum;
  }
  // With bounds 0..639 and a length of 100, a start of 560 gives 539, which puts the far edge on
  // 639.
  if (start + length > maximum) {
    return maximum - length;
  }
  return start;
}

}  // namespace

EventStepResult eventStep() {
  EventStepResult step;
  int x = 0;
  int y = 0;
  step.buttons = readPointer(x, y);
  step.window = windowAt(x, y);
  if (step.window == nullptr) {
    return step;
  }
  step.area = clickAreaAt(*step.window, x, y);
  // Only a button state of exactly 2 drags. The area found above stays in the result even though
  // the window is replaced by the one dragWindowAt returns.
  if (step.buttons == RightButton) {
    step.window = dragWindowAt(x, y);
    return step;
  }
  ClickArea* area = step.area;
  // A state of 3 (both buttons) reaches only areas that react to hovering.
  if (area != nullptr && area->handler != nullptr &&
      (area->onHover || step.buttons == LeftButton)) {
    step.handlerResult = area->handler(*step.window, *area);
  }
  return step;
}

ClickArea* modalClickStep(Window& w) {
  int x = 0;
  int y = 0;
  const std::uint16_t buttons = readPointer(x, y);
  Window* hit = windowAt(x, y);
  // A press in any window other than `w` is ignored, so a dialog answers only its own buttons.
  if (buttons == LeftButton && hit == &w) {
    ClickArea* area = clickAreaAt(w, x, y);
    if (area != nullptr && trackButtonPress(w, *area)) {
      return area;
    }
  } else if (buttons == RightButton && hit != nullptr) {
    dragWindowAt(x, y);
  }
  return nullptr;
}

Window* dragWindowAt(int x, int y) {
  Window* w = windowAt(x, y);
  if (w == nullptr || !w->movable) {
    return w;
  }
  // Hides the pointer for the whole drag and move, as the overlap routines require.
  const PointerHidden hidden;
  Rect outline = windowRect(*w);
  dragOutline(outline, dragBounds(*w), DragOutlineColour);
  moveWindow(*w, outline.x1, outline.y1);
  return w;
}

void dragOutline(Rect& rect, const Rect& bounds, int colour) {
  const int width = rect.x2 - rect.x1;
  const int height = rect.y2 - rect.y1;
  int px = 0;
  int py = 0;
  readPointer(px, py);
  drawSoftPointer(px, py);
  outlineBox(rect.x1, rect.y1, rect.x1 + width, rect.y1 + height, colour);
  // The pointer's offset inside the outline, so the outline keeps that grip instead of jumping its
  // corner to the pointer.
  const int gripX = px - rect.x1;
  const int gripY = py - rect.y1;
  std::uint16_t buttons = NoButton;
  do {
    buttons = readPointer(px, py);
    const int y1 = keepWithin(py - gripY, height, bounds.y1, bounds.y2);
    const int x1 = keepWithin(px - gripX, width, bounds.x1, bounds.x2);
    if (x1 != rect.x1 || y1 != rect.y1) {
      // The outline is drawn with exclusive-or, so drawing the old box again erases it before the
      // new box is drawn.
      outlineBox(rect.x1, rect.y1, rect.x1 + width, rect.y1 + height, colour);
      moveSoftPointer(px, py);
      rect.x1 = x1;
      rect.y1 = y1;
      outlineBox(rect.x1, rect.y1, rect.x1 + width, rect.y1 + height, colour);
    }
  } while (buttons != NoButton);
  // This final draw erases the last outline before the window is moved.
  outlineBox(rect.x1, rect.y1, rect.x1 + width, rect.y1 + height, colour);
  eraseSoftPointer();
  rect.x2 = rect.x1 + width;
  rect.y2 = rect.y1 + height;
}

}  // namespace tolva

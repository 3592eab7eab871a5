#include "ui/click_areas.h"

#include <utility>

#include "screen/box_effects.h"
#include "screen/pointer.h"
#include "ui/event_loop.h"

namespace tolva {

namespace {

std::uint16_t asUnsigned(int value) {
  return static_cast<std::uint16_t>(value);
}

Rect screenRect(const Window& w, const ClickArea& a) {
  return {w.x1 + a.x1, w.y1 + a.y1, w.x1 + a.x2, w.y1 + a.y2};
}

bool holds(const Rect& r, int x, int y) {
  return asUnsigned(r.x1) <= asUnsigned(x) && asUnsigned(x) <= asUnsigned(r.x2) &&
         asUnsigned(r.y1) <= asUnsigned(y) && asUnsigned(y) <= asUnsigned(r.y2);
}

// Draws the area's contents two pixels further right and down: a window over the area and the
// two rows and columns above and left of it is saved, moved by two pixels and closed, which puts
// the picture back at its new place.
void drawPressed(const Rect& area) {
  Window& shifted = openWindow(area.x1 - 2, area.y1 - 2, area.x2 - 1, area.y2 - 1);
  shifted.x1 += 2;
  shifted.y1 += 2;
  shifted.x2 += 2;
  shifted.y2 += 2;
  closeWindow();
}

}  // namespace

ClickArea& addClickArea(Window& w, int x1, int y1, int x2, int y2, bool enabled,
                        ClickHandler handler, bool onHover) {
  auto area = std::make_unique<ClickArea>();
  area->id = ++w.areaCount;
  area->x1 = x1;
  area->y1 = y1;
  area->x2 = x2;
  area->y2 = y2;
  area->enabled = enabled;
  area->handler = handler;
  area->onHover = onHover;
  area->next = std::move(w.areas);
  w.areas = std::move(area);
  return *w.areas;
}

void removeClickAreas(Window& w, const ClickArea* mark) {
  while (w.areas != nullptr && w.areas.get() != mark) {
    w.areas = std::move(w.areas->next);
    --w.areaCount;
  }
}

ClickArea* clickAreaAt(Window& w, int x, int y) {
  for (ClickArea* a = w.areas.get(); a != nullptr; a = a->next.get()) {
    if (a->enabled && holds(screenRect(w, *a), x, y)) {
      return a;
    }
  }
  return nullptr;
}

bool trackButtonPress(Window& w, ClickArea& a) {
  const Rect area = screenRect(w, a);
  hidePointer();
  // Keeps the resting look of the area and of the two rows and columns the pressed look spills
  // into.
  Window& resting = openWindow(area.x1, area.y1, area.x2 + 2, area.y2 + 2);
  showPointer();
  bool counts = true;
  bool pressed = false;
  ClickArea* hit = nullptr;
  std::uint16_t buttons = 0;
  do {
    int x = 0;
    int y = 0;
    buttons = readPointer(x, y);
    hit = clickAreaAt(w, x, y);
    if (hit != &a && pressed) {
      const PointerHidden hidden;
      putWindowImage(resting.x1, resting.y1, resting, PutCopy);
      pressed = false;
      counts = false;
    } else if (hit == &a && !pressed) {
      const PointerHidden hidden;
      drawPressed(area);
      pressed = true;
      counts = true;
    }
  } while (hit == &a && buttons == LeftButton);
  const PointerHidden hidden;
  closeWindow();
  return counts;
}

}  // namespace tolva

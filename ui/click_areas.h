#pragma once
// Click areas: rectangles of a window that react to the pointer. An area is placed relative to
// its window's corner, so it moves with the window; the newest enabled area under the pointer
// wins, and area rectangles include all four edges.

#include <cstdint>
#include <memory>

#include "ui/window_stack.h"

namespace tolva {

// Called by the event loop with the window and the area that were hit. The result goes back to
// the caller of eventStep; the menu tracker reads 0 as "keep the menu title highlighted".
// Handlers are plain functions: they keep whatever state they need at module level.
using ClickHandler = std::uint16_t (*)(Window& window, ClickArea& area);

struct ClickArea {
  std::unique_ptr<ClickArea> next;  // the next older area of the same window
  // The window's areaCount right after this area was added: 1 for its first area. In a
  // pull-down menu, the item number.
  std::uint16_t id = 0;
  // Relative to the window's corner, inclusive.
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
  bool enabled = true;  // a disabled area is invisible to hit tests
  ClickHandler handler = nullptr;
  bool onHover = false;  // the handler runs whenever the pointer rests here, not only on a press
  void* data = nullptr;  // caller data: a menu title keeps its Menu here
  std::uint8_t placement = 0;  // a menu title's preferred side for its pull-down
};

// Adds an area at the head of the window's list, with the window's new area count as its id.
ClickArea& addClickArea(Window& w, int x1, int y1, int x2, int y2, bool enabled,
                        ClickHandler handler, bool onHover);
// Removes the areas added after `mark` (a remembered value of w.areas); every area when the mark
// is none. The next area added takes the first freed id again.
void removeClickAreas(Window& w, const ClickArea* mark = nullptr);
// The newest enabled area of `w` that holds the screen point, edges included; none otherwise.
ClickArea* clickAreaAt(Window& w, int x, int y);
// Called right after a left press on area `a` of window `w`: shows the area pressed (its contents
// two pixels right and down) while the left button alone stays down on it. Returns true when the
// click counts, false when the user slid off the area.
bool trackButtonPress(Window& w, ClickArea& a);

}  // namespace tolva

#pragma once
// The polling event loop. There is no event queue: each step reads the pointer once, finds the
// window and the click area under it, and either lets the user drag the window (right button) or
// calls the area's handler (left button, or merely resting on an area that reacts to hovering).

#include <cstdint>
#include <optional>

#include "screen/box_effects.h"
#include "ui/click_areas.h"
#include "ui/window_stack.h"

namespace tolva {

// Button states as the pointer reports them, compared exactly: 3 is both buttons, not either.
inline constexpr std::uint16_t NoButton = 0;
inline constexpr std::uint16_t LeftButton = 1;
inline constexpr std::uint16_t RightButton = 2;

// The window and area found under the pointer. A handler may close them (a help page's buttons
// replace their own bar), so once a handler has run they are for comparing, not for using.
struct EventStepResult {
  Window* window = nullptr;          // the window under the pointer, none over the bare desktop
  ClickArea* area = nullptr;         // the click area under the pointer in that window
  std::uint16_t buttons = NoButton;  // the button state read in this step, as the pointer gave it
  // The handler's result when a handler ran. Kept apart from the button state, so that a loop
  // waiting for a handler's code never mistakes a button state of the same value for it.
  std::optional<std::uint16_t> handlerResult;
};

// One step of the main loop (and of the help book's local loop).
EventStepResult eventStep();
// One step of a dialog waiting for one of its buttons: the area of `w` that the user pressed and
// released in this step (with the pressed look), or none. Other windows can still be dragged.
ClickArea* modalClickStep(Window& w);
// The window under the point; if it is movable the user first drags it with an outline, and it
// moves where the outline was released.
Window* dragWindowAt(int x, int y);
// Drags an exclusive-or outline of `rect` with the pointer until every button is released,
// keeping it inside `bounds` (the corner no further left or up than bounds.x1, bounds.y1, the far
// edges no further than bounds.x2, bounds.y2). `rect` ends at the outline's last place. The
// software pointer is drawn meanwhile and moves only with the outline.
void dragOutline(Rect& rect, const Rect& bounds, int colour);

}  // namespace tolva

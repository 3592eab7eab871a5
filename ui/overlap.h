#pragma once
// Overlapping windows: raising, moving and drawing into windows that other windows partly cover,
// keeping the screen and every saved image consistent.
//
// The invariant: for every shown window W and every pixel of its rectangle, W's image holds what
// the screen would show there if W and every window above it were closed.
//
// The method: the part of a rectangle of window w that windows above w cover is cut into cover
// pieces, each assigned to the lowest window above w that covers it (whose image holds w's
// appearance there). The pieces are temporary windows pushed above the real top of the stack;
// the window that was the top before they were pushed is the base, and the pieces are exactly
// the windows above it.
//
// Callers hide the pointer around all of these operations.

#include <cstdint>
#include <optional>

#include "screen/box_effects.h"
#include "ui/window_stack.h"

namespace tolva {

// The window's rectangle in screen coordinates.
Rect windowRect(const Window& w);
// The overlap of two inclusive rectangles, none when they share no pixel.
std::optional<Rect> intersectRects(const Rect& a, const Rect& b);

// Pushes the cover pieces of rectangle r of window w, disjoint and each with an image buffer of
// its size, and returns the base.
Window& findCoverPieces(Window& w, const Rect& r);
// Copies part r (screen coordinates, inside both windows) of src's image into dst's image.
void copyImagePart(const Window& src, Window& dst, const Rect& r);
// Puts part r of w's image on the screen at r's place.
void paintImagePart(const Window& w, const Rect& r);
// Copies the screen rectangle r into w's image at r's place.
void grabScreenPart(Window& w, const Rect& r);
// Pushes the cover pieces of rectangle r of w; each piece takes target's image there, and target
// takes the covering window's saved pixels there. Returns the base.
Window& gatherCover(Window& w, Window& target, const Rect& r);
// Pops the pieces above the base; each covering window takes w's image for its part, and w's
// image takes the piece's pixels.
void scatterCover(Window& base, Window& w);

// Takes w off the screen while the windows above it stay; w's image then holds its own
// appearance and w is transparent to the pointer. It keeps its place in the stack.
void liftWindow(Window& w);
// Puts a lifted w back on the screen with its corner at (x, y), at its place in the stack.
void dropWindow(Window& w, int x, int y);
// Moves w in the stack to directly above `anchor`; with the top window as anchor it comes to
// the front.
void raiseWindow(Window& w, Window& anchor);
// Moves w's corner to (x, y); windows above it stay above it.
void moveWindow(Window& w, int x, int y);

// Takes the windows above w off rectangle r of w so that the caller can draw into it, and returns
// the base to hand to recoverRect. In between, the caller only draws: it neither opens nor closes
// windows.
Window& uncoverRect(Window& w, const Rect& r);
Window& uncoverWindow(Window& w);
// Puts the covering windows back over what was uncovered, keeping what was drawn there.
void recoverRect(Window& base);
// Shows rectangle r of w in inverted colours (colour c as 15 - c), covered or not. Inverting
// twice gives back the earlier look.
void invertWindowRect(Window& w, const Rect& r);

}  // namespace tolva

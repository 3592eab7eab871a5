#pragma once
// The window stack: everything the program shows for a while and takes away again is a window
// that saved the screen under its rectangle when it opened and puts it back when it closes.
//
// Ownership: the stack owns its windows (each window owns the one below it, and the stack owns
// the top one); a window owns its image and its click areas. Windows are handed around as
// std::unique_ptr whenever they are not on the stack.
//
// None of these operations hides the pointer: callers hide it before they open, close or draw,
// so that no saved image ever holds it.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "screen/screen_image.h"

namespace tolva {

struct ClickArea;

struct Window {
  Window();
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  Window* above = nullptr;        // toward the top; none for the top window
  std::unique_ptr<Window> below;  // toward the bottom; none for the bottom window
  // The rectangle in screen coordinates, corners inclusive.
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
  std::size_t imageSize = 0;  // ImageSize of the rectangle
  // Shown: what lies under the window. Lifted: the window's own appearance. Empty when released.
  ScreenImage image;
  bool movable = true;  // the user may drag it with the right button
  // The rectangle the window may be dragged within: its corner no further left or up than the
  // minimum, its far edges no further right or down than the maximum.
  int dragMinX = 0;
  int dragMinY = 0;
  int dragMaxX = 0;
  int dragMaxY = 0;
  // The covering window of a cover piece, the menu bar of an open pull-down; otherwise none.
  Window* owner = nullptr;
  bool shown = true;                 // on the screen; a lifted window or a cover piece is not
  std::unique_ptr<ClickArea> areas;  // newest first
  std::uint16_t areaCount = 0;       // each new area takes the new count as its id
};

// The top window, none while the stack is empty.
Window* topWindow();

// Makes a window over the screen rectangle, pushes it and saves the screen under it from the
// drawing page. Draws nothing. Returns the new top window.
Window& openWindow(int x1, int y1, int x2, int y2);
// Pops the top window, putting its saved image back on the drawing page if it is shown. With an
// empty stack the program stops with "Pop Image Error. No image on stack".
void closeWindow();
// Closes windows until `w` is the top window again.
void closeWindowsAbove(const Window& w);

// A new window that is not on the stack: movable, shown, dragged within the whole screen, with
// an image buffer of undefined contents. The screen is not touched.
std::unique_ptr<Window> createWindow(int x1, int y1, int x2, int y2);
// Links `w` directly above `anchor`; with no anchor the stack must be empty and `w` becomes its
// only window. `w` becomes the top window when the anchor was the top. Returns `w`.
Window& insertWindowAbove(std::unique_ptr<Window> w, Window* anchor);
// Takes `w` out of the stack and hands it to the caller; its neighbours are linked to each other
// and its own links are cleared. The screen is not touched.
std::unique_ptr<Window> unlinkWindow(Window& w);
// Puts the saved image back on the screen if `w` is shown, then frees the window with its image
// and click areas. `w` must not be on the stack.
void freeWindow(std::unique_ptr<Window> w);
// Frees the image buffer; the screen is not touched.
void releaseWindowImage(Window& w);

// The topmost shown window that holds the point strictly inside its outline: a window's border
// rows and columns belong to whatever lies under it. None when no window qualifies.
Window* windowAt(int x, int y);
void setWindowMovable(Window& w, bool movable);
// Puts the window's image on the drawing page at (x, y) without changing the stack.
void putWindowImage(int x, int y, const Window& w, std::uint8_t mode);

// Setting the stack aside: the caller takes the whole stack (the windows stay untouched, out of
// reach of hit tests and closing) and works with a fresh, empty one until it puts the old stack
// back. Windows still open on the fresh stack at that moment are freed without being drawn.
[[nodiscard]] std::unique_ptr<Window> setWindowStackAside();
void restoreWindowStack(std::unique_ptr<Window> stack);

}  // namespace tolva

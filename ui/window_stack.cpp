/*
 * Keeps the program's windows as a chain owned from the top down: the shared state's windowStack
 * owns the top window, each window's `below` owns the next one, and `above` is a plain back
 * pointer. Opening creates a window, links it over the current top and saves the screen under it.
 * Closing unlinks the top and lets freeWindow restore that image before the window is destroyed.
 * Hit tests walk the chain from the top down.
 */
#include "ui/window_stack.h"

#include <cstdint>
#include <utility>

#include "platform/startup.h"
#include "screen/graphics.h"
#include "ui/click_areas.h"
#include "ui/windows_and_menus.h"

namespace tolva {

namespace {

std::unique_ptr<Window>& windowStack() {
  return windowsAndMenus().windowStack;
}

// The slot that owns `w`: the `below` of the window above it, or the stack itself.
std::unique_ptr<Window>& ownerSlot(const Window& w) {
  return w.above != nullptr ? w.above->below : windowStack();
}

// Hit tests compare coordinates as 16-bit unsigned numbers, so nothing left of or above the
// screen's origin is ever inside.
std::uint16_t asUnsigned(int value) {
  return static_cast<std::uint16_t>(value);
}

}  // namespace

Window::Window() = default;
Window::~Window() = default;

Window* topWindow() {
  return windowStack().get();
}

Window& openWindow(int x1, int y1, int x2, int y2) {
  // On an empty stack topWindow() is null, so the new window becomes the only one.
  Window& w = insertWindowAbove(createWindow(x1, y1, x2, y2), topWindow());
  saveScreenImage(x1, y1, x2, y2, w.image.bytes());
  return w;
}

void closeWindow() {
  Window* top = topWindow();
  if (top == nullptr) {
    fatalStop("Pop Image Error. No image on stack");
  }
  freeWindow(unlinkWindow(*top));
}

void closeWindowsAbove(const Window& w) {
  while (w.above != nullptr) {
    closeWindow();
  }
}

std::unique_ptr<Window> createWindow(int x1, int y1, int x2, int y2) {
  auto w = std::make_unique<Window>();
  w->x1 = x1;
  w->y1 = y1;
  w->x2 = x2;
  w->y2 = y2;
  w->dragMaxX = GetMaxX();
  w->dragMaxY = GetMaxY();
  w->imageSize = ImageSize(x1, y1, x2, y2);
  w->image = ScreenImage(w->imageSize);
  return w;
}

Window& insertWindowAbove(std::unique_ptr<Window> w, Window* anchor) {
  Window& inserted = *w;
  // Example with A over B, inserting W above B: slot is A's below, W gets A as above and B as
  // below, B's above becomes W, and A's below takes W.
  std::unique_ptr<Window>& slot = anchor != nullptr ? ownerSlot(*anchor) : windowStack();
  inserted.above = anchor != nullptr ? anchor->above : nullptr;
  inserted.below = std::move(slot);
  if (anchor != nullptr) {
    anchor->above = &inserted;
  }
  slot = std::move(w);
  return inserted;
}

std::unique_ptr<Window> unlinkWindow(Window& w) {
  std::unique_ptr<Window>& slot = ownerSlot(w);
  // Moving the owning slot out first keeps w alive while its below moves up into that slot.
  std::unique_ptr<Window> unlinked = std::move(slot);
  slot = std::move(w.below);
  if (slot != nullptr) {
    slot->above = w.above;
  }
  w.above = nullptr;
  return unlinked;
}

void freeWindow(std::unique_ptr<Window> w) {
  if (w->shown && !w->image.empty()) {
    putScreenImage(w->x1, w->y1, w->image.bytes(), PutCopy);
  }
}

void releaseWindowImage(Window& w) {
  w.image = ScreenImage();
}

Window* windowAt(int x, int y) {
  const std::uint16_t px = asUnsigned(x);
  const std::uint16_t py = asUnsigned(y);
  for (Window* w = topWindow(); w != nullptr; w = w->below.get()) {
    // The comparisons are strict: with x1 at 10 and x2 at 20, x of 10 misses and x of 11 hits.
    if (w->shown && asUnsigned(w->x1) < px && px < asUnsigned(w->x2) && asUnsigned(w->y1) < py &&
        py < asUnsigned(w->y2)) {
      return w;
    }
  }
  return nullptr;
}

void setWindowMovable(Window& w, bool movable) {
  w.movable = movable;
}

void putWindowImage(int x, int y, const Window& w, std::uint8_t mode) {
  putScreenImage(x, y, w.image.bytes(), mode);
}

std::unique_ptr<Window> setWindowStackAside() {
  return std::move(windowStack());
}

void restoreWindowStack(std::unique_ptr<Window> stack) {
  // Windows still on the current stack are destroyed here without being drawn.
  windowStack() = std::move(stack);
}

}  // namespace tolva

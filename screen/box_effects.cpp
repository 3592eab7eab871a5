/*
 * Animates boxes with exclusive-or outlines: each outline is drawn, then drawn again to erase it,
 * so the screen ends as it began. zoomOpen slides a full outline from A's place to A centred in B,
 * then grows corner marks from there out to B. zoomClose shrinks the corners from B's size back to
 * A's size, then slides the outline from the centre to A.
 */
#include "screen/box_effects.h"

#include <cstdint>

#include "platform/platform.h"
#include "screen/drawing.h"
#include "screen/drawing_settings.h"

namespace tolva {

namespace {

constexpr int OutlineColour = 7;
constexpr int PauseMilliseconds = 18;
constexpr int Steps = 6;

// Exclusive-or drawing for the life of the object; the caller's drawMode comes back after.
class ExclusiveOr {
 public:
  // Exclusive-or is its own inverse, so drawing the same thing twice cancels out; restoring the
  // saved mode keeps exclusive-or from leaking into later drawings.
  ExclusiveOr() : saved_(drawingSettings().drawMode) { drawingSettings().drawMode = DrawXor; }
  ExclusiveOr(const ExclusiveOr&) = delete;
  ExclusiveOr& operator=(const ExclusiveOr&) = delete;
  ~ExclusiveOr() { drawingSettings().drawMode = saved_; }

 private:
  std::uint16_t saved_;
};

// The A-sized rectangle centred in B.
Rect centredIn(const Rect& a, const Rect& b) {
  const int width = a.x2 - a.x1;
  const int height = a.y2 - a.y1;
  // Example: A of 100 x 50 centred in (0, 0, 640, 350) gives (270, 150, 370, 200).
  const int x1 = ((b.x2 - b.x1) - width) / 2 + b.x1;
  const int y1 = ((b.y2 - b.y1) - height) / 2 + b.y1;
  return {x1, y1, x1 + width, y1 + height};
}

void outlineFrame(const Rect& r) {
  outlineCorners(r.x1, r.y1, r.x2, r.y2, OutlineColour);
}

}  // namespace

void outlineBox(int x1, int y1, int x2, int y2, int colour) {
  const ExclusiveOr xorMode;
  drawLine(x1, y1, x2, y1, colour);
  drawLine(x1, y2, x2, y2, colour);
  drawLine(x1, y1, x1, y2, colour);
  drawLine(x2, y1, x2, y2, colour);
}

void outlineCorners(int x1, int y1, int x2, int y2, int colour) {
  const int qx = (x2 - x1) / 4;
  const int qy = (y2 - y1) / 4;
  const ExclusiveOr xorMode;
  drawLine(x1, y1, x1 + qx, y1, colour);
  drawLine(x2 - qx, y1, x2, y1, colour);
  drawLine(x1, y2, x1 + qx, y2, colour);
  drawLine(x2 - qx, y2, x2, y2, colour);
  drawLine(x1, y1, x1, y1 + qy, colour);
  drawLine(x1, y2 - qy, x1, y2, colour);
  drawLine(x2, y1, x2, y1 + qy, colour);
  drawLine(x2, y2 - qy, x2, y2, colour);
}

void slideOutline(int px, int py, int x1, int y1, int x2, int y2) {
  // Integer steps drop the remainder: a 100-pixel slide moves 16 pixels per step and stops 4
  // short.
  const int sx = (x1 - px) / Steps;
  const int sy = (y1 - py) / Steps;
  // Steps + 1 positions, both ends included, each shown for PauseMilliseconds.
  for (int k = 0; k <= Steps; ++k) {
    const int dx = k * sx;
    const int dy = k * sy;
    outlineBox(x1 - dx, y1 - dy, x2 - dx, y2 - dy, OutlineColour);
    Delay(PauseMilliseconds);
    outlineBox(x1 - dx, y1 - dy, x2 - dx, y2 - dy, OutlineColour);
  }
}

void zoomCorners(const Rect& a, const Rect& b) {
  const Rect c = centredIn(a, b);
  const int sx = (c.x1 - b.x1) / Steps;
  const int sy = (c.y1 - b.y1) / Steps;
  const auto frame = [&](int k) {
    return Rect{c.x1 - k * sx, c.y1 - k * sy, c.x2 + k * sx, c.y2 + k * sy};
  };
  // All corner frames appear at once, then vanish one by one from the innermost outward, with a
  // pause before each.
  for (int k = 0; k < Steps; ++k)
    outlineFrame(frame(k));
  for (int k = 0; k < Steps; ++k) {
    Delay(PauseMilliseconds);
    outlineFrame(frame(k));
  }
}

void zoomOpen(const Rect& a, const Rect& b) {
  const Rect start = centredIn(a, b);
  slideOutline(start.x1, start.y1, a.x1, a.y1, a.x2, a.y2);
  zoomCorners(a, b);
}

void zoomClose(const Rect& a, const Rect& b) {
  const Rect c = centredIn(a, b);
  zoomCorners(b, c);
  slideOutline(a.x1, a.y1, c.x1, c.y1, c.x2, c.y2);
}

}  // namespace tolva

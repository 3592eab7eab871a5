#pragma once
// Outline animations drawn by exclusive-or; each leaves the screen exactly as it found it.

namespace tolva {

struct Rect {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

void outlineBox(int x1, int y1, int x2, int y2, int colour);
void outlineCorners(int x1, int y1, int x2, int y2, int colour);
void slideOutline(int px, int py, int x1, int y1, int x2, int y2);
void zoomCorners(const Rect& a, const Rect& b);
void zoomOpen(const Rect& a, const Rect& b);
void zoomClose(const Rect& a, const Rect& b);

}  // namespace tolva

#include "ui/overlap.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "screen/screen_image.h"

namespace tolva {

namespace {

ScreenImage imageFor(const Rect& r) {
  return {r.x1, r.y1, r.x2, r.y2};
}

void setRect(Window& w, const Rect& r) {
  w.x1 = r.x1;
  w.y1 = r.y1;
  w.x2 = r.x2;
  w.y2 = r.y2;
}

bool rangesOverlap(int start1, int end1, int start2, int end2) {
  return start1 <= start2 ? end1 >= start2 : end2 >= start1;
}

// A piece without an image: the image is given once the pieces are final.
Window& pushCoverPiece(const Rect& r, Window& owner, Window* anchor) {
  auto piece = std::make_unique<Window>();
  setRect(*piece, r);
  piece->owner = &owner;
  piece->shown = false;
  return insertWindowAbove(std::move(piece), anchor);
}

enum class Split { Removed, Changed };

// Leaves the pixels that pieces A and B share to A, the piece of the lower covering window. B
// loses them or is split into bands, the band that still overlaps A being pushed directly above
// B, where the walk meets it next.
Split splitOff(Window& b, const Rect& i) {
  const Rect br = windowRect(b);
  if (br.x1 == i.x1 && br.x2 == i.x2 && br.y1 == i.y1 && br.y2 == i.y2) {
    freeWindow(unlinkWindow(b));
    return Split::Removed;
  }
  if (br.x1 == i.x1 && br.x2 == i.x2) {
    if (br.y1 == i.y1) {
      b.y1 = i.y2 + 1;
    } else if (br.y2 == i.y2) {
      b.y2 = i.y1 - 1;
    } else {
      pushCoverPiece({br.x1, br.y1, br.x2, i.y2}, *b.owner, &b);
      b.y1 = i.y2 + 1;
    }
  } else if (br.y1 == i.y1 && br.y2 == i.y2) {
    if (br.x1 == i.x1) {
      b.x1 = i.x2 + 1;
    } else if (br.x2 == i.x2) {
      b.x2 = i.x1 - 1;
    } else {
      pushCoverPiece({br.x1, br.y1, i.x2, br.y2}, *b.owner, &b);
      b.x1 = i.x2 + 1;
    }
  } else if (br.y1 < i.y1) {
    // Also when the shared part is B's bottom row alone: that row is split off as a band of its
    // own, which then shares all its rows with A and loses the shared columns.
    pushCoverPiece({br.x1, i.y1, br.x2, br.y2}, *b.owner, &b);
    b.y2 = i.y1 - 1;
  } else {
    // Here the shared rows end above B's bottom row; also when they are B's top row alone,
    // which is split off the same way.
    pushCoverPiece({br.x1, br.y1, br.x2, i.y2}, *b.owner, &b);
    b.y1 = i.y2 + 1;
  }
  return Split::Changed;
}

// One pass over every pair of pieces, A the piece of a lower window (or a part split off one)
// and B below A on the stack. Returns whether anything changed.
bool separatePieces(Window& base) {
  bool changed = false;
  for (Window* a = topWindow(); a != &base; a = a->below.get()) {
    Window* b = base.above;
    while (b != a) {
      Window* next = b->above;
      if (const auto shared = intersectRects(windowRect(*a), windowRect(*b))) {
        changed = true;
        if (splitOff(*b, *shared) == Split::Changed) {
          next = b->above;
        }
      }
      b = next;
    }
  }
  return changed;
}

// The rectangles of the pieces above the base.
std::vector<Rect> pieceRects(const Window& base) {
  std::vector<Rect> rects;
  for (const Window* p = base.above; p != nullptr; p = p->above) {
    rects.push_back(windowRect(*p));
  }
  return rects;
}

// The parts of r that none of the holes overlaps, as disjoint rectangles.
std::vector<Rect> subtractRects(const Rect& r, const std::vector<Rect>& holes) {
  std::vector<Rect> parts{r};
  for (const Rect& hole : holes) {
    std::vector<Rect> remaining;
    for (const Rect& part : parts) {
      const std::optional<Rect> cut = intersectRects(part, hole);
      if (!cut) {
        remaining.push_back(part);
        continue;
      }
      if (part.y1 < cut->y1) {
        remaining.push_back({part.x1, part.y1, part.x2, cut->y1 - 1});
      }
      if (cut->y2 < part.y2) {
        remaining.push_back({part.x1, cut->y2 + 1, part.x2, part.y2});
      }
      if (part.x1 < cut->x1) {
        remaining.push_back({part.x1, cut->y1, cut->x1 - 1, cut->y2});
      }
      if (cut->x2 < part.x2) {
        remaining.push_back({cut->x2 + 1, cut->y1, part.x2, cut->y2});
      }
    }
    parts = std::move(remaining);
  }
  return parts;
}

std::optional<Rect> boundingBox(const std::vector<Rect>& rects) {
  if (rects.empty()) {
    return std::nullopt;
  }
  Rect box = rects.front();
  for (const Rect& r : rects) {
    box = {std::min(box.x1, r.x1), std::min(box.y1, r.y1), std::max(box.x2, r.x2),
           std::max(box.y2, r.y2)};
  }
  return box;
}

// Puts w's image on the screen at w's place where the pieces left it uncovered. Under the pieces
// the screen already shows exactly what the image holds, so the box around the uncovered parts
// is enough, and most of a covered card is left alone.
void paintUncovered(const Window& w, const std::vector<Rect>& covered) {
  const Rect whole = windowRect(w);
  const std::optional<Rect> box = boundingBox(subtractRects(whole, covered));
  if (!box) {
    return;
  }
  if (box->x1 == whole.x1 && box->y1 == whole.y1 && box->x2 == whole.x2 && box->y2 == whole.y2) {
    putScreenImage(w.x1, w.y1, w.image.bytes(), PutCopy);
  } else {
    paintImagePart(w, *box);
  }
}

}  // namespace

Rect windowRect(const Window& w) {
  return {w.x1, w.y1, w.x2, w.y2};
}

std::optional<Rect> intersectRects(const Rect& a, const Rect& b) {
  if (!rangesOverlap(a.x1, a.x2, b.x1, b.x2) || !rangesOverlap(a.y1, a.y2, b.y1, b.y2)) {
    return std::nullopt;
  }
  return Rect{std::max(a.x1, b.x1), std::max(a.y1, b.y1), std::min(a.x2, b.x2),
              std::min(a.y2, b.y2)};
}

Window& findCoverPieces(Window& w, const Rect& r) {
  Window& base = *topWindow();
  for (Window* c = &base; c != &w; c = c->below.get()) {
    if (!c->shown) {
      continue;
    }
    if (const auto covered = intersectRects(windowRect(*c), r)) {
      pushCoverPiece(*covered, *c, topWindow());
    }
  }
  if (base.above == nullptr) {
    return base;
  }
  while (separatePieces(base)) {
  }
  for (Window* p = base.above; p != nullptr; p = p->above) {
    p->imageSize = ImageSize(p->x1, p->y1, p->x2, p->y2);
    p->image = ScreenImage(p->imageSize);
  }
  return base;
}

void copyImagePart(const Window& src, Window& dst, const Rect& r) {
  ScreenImage part = imageFor(r);
  copyImageRect(r.x1 - src.x1, r.y1 - src.y1, r.x2 - src.x1, r.y2 - src.y1, part.bytes(),
                src.image.bytes());
  pasteImageRect(r.x1 - dst.x1, r.y1 - dst.y1, part.bytes(), dst.image.bytes());
}

void paintImagePart(const Window& w, const Rect& r) {
  ScreenImage part = imageFor(r);
  copyImageRect(r.x1 - w.x1, r.y1 - w.y1, r.x2 - w.x1, r.y2 - w.y1, part.bytes(), w.image.bytes());
  putScreenImage(r.x1, r.y1, part.bytes(), PutCopy);
}

void grabScreenPart(Window& w, const Rect& r) {
  ScreenImage part = imageFor(r);
  saveScreenImage(r.x1, r.y1, r.x2, r.y2, part.bytes());
  pasteImageRect(r.x1 - w.x1, r.y1 - w.y1, part.bytes(), w.image.bytes());
}

Window& gatherCover(Window& w, Window& target, const Rect& r) {
  if (w.above == nullptr) {
    return *topWindow();
  }
  Window& base = findCoverPieces(w, r);
  for (Window* p = base.above; p != nullptr; p = p->above) {
    copyImageRect(p->x1 - target.x1, p->y1 - target.y1, p->x2 - target.x1, p->y2 - target.y1,
                  p->image.bytes(), target.image.bytes());
    copyImagePart(*p->owner, target, windowRect(*p));
  }
  return base;
}

void scatterCover(Window& base, Window& w) {
  while (base.above != nullptr) {
    Window& p = *topWindow();
    copyImagePart(w, *p.owner, windowRect(p));
    pasteImageRect(p.x1 - w.x1, p.y1 - w.y1, p.image.bytes(), w.image.bytes());
    closeWindow();
  }
}

void liftWindow(Window& w) {
  const Rect r = windowRect(w);
  // Becomes w's whole appearance: the screen where w is uncovered, the covering windows' saved
  // pixels where it is covered.
  std::unique_ptr<Window> appearance = createWindow(r.x1, r.y1, r.x2, r.y2);
  saveScreenImage(r.x1, r.y1, r.x2, r.y2, appearance->image.bytes());
  Window& base = gatherCover(w, *appearance, r);
  const std::vector<Rect> covered = pieceRects(base);
  scatterCover(base, w);
  paintUncovered(w, covered);
  std::swap(w.image, appearance->image);
  w.shown = false;
  // The swapped-out image is exactly what the screen now shows, so nothing needs putting back.
}

void dropWindow(Window& w, int x, int y) {
  setRect(w, {x, y, x + (w.x2 - w.x1), y + (w.y2 - w.y1)});
  const Rect r = windowRect(w);
  std::unique_ptr<Window> picture = createWindow(r.x1, r.y1, r.x2, r.y2);
  saveScreenImage(r.x1, r.y1, r.x2, r.y2, picture->image.bytes());
  std::swap(w.image, picture->image);
  Window& base = gatherCover(w, w, r);
  const std::vector<Rect> covered = pieceRects(base);
  scatterCover(base, *picture);
  // The picture now holds w's appearance where w is uncovered and the screen where it is not.
  paintUncovered(*picture, covered);
  w.shown = true;
}

void raiseWindow(Window& w, Window& anchor) {
  if (&w == &anchor || anchor.above == &w) {
    return;
  }
  liftWindow(w);
  insertWindowAbove(unlinkWindow(w), &anchor);
  dropWindow(w, w.x1, w.y1);
}

void moveWindow(Window& w, int x, int y) {
  if (x == w.x1 && y == w.y1) {
    return;
  }
  liftWindow(w);
  dropWindow(w, x, y);
}

Window& uncoverRect(Window& w, const Rect& r) {
  if (w.above == nullptr) {
    return *topWindow();
  }
  Window& base = findCoverPieces(w, r);
  for (Window* p = base.above; p != nullptr; p = p->above) {
    saveScreenImage(p->x1, p->y1, p->x2, p->y2, p->image.bytes());
    paintImagePart(*p->owner, windowRect(*p));
  }
  return base;
}

Window& uncoverWindow(Window& w) {
  return uncoverRect(w, windowRect(w));
}

void recoverRect(Window& base) {
  while (base.above != nullptr) {
    Window& p = *topWindow();
    grabScreenPart(*p.owner, windowRect(p));
    p.shown = true;
    closeWindow();
  }
}

void invertWindowRect(Window& w, const Rect& r) {
  Window& base = uncoverRect(w, r);
  ScreenImage picture = imageFor(r);
  saveScreenImage(r.x1, r.y1, r.x2, r.y2, picture.bytes());
  putScreenImage(r.x1, r.y1, picture.bytes(), PutInverted);
  recoverRect(base);
}

}  // namespace tolva

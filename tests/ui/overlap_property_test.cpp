// The invariant of overlapping windows, tested on random sequences of window operations: the
// screen always shows the shown windows stacked over the desktop, and closing every window from
// the top gives back the desktop byte for byte.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "tests/ui/ui_test_support.h"
#include "ui/overlap.h"

namespace tolva {
namespace {

// These bound a run of 2000 sequences of 14 steps each; step() opens a window only while fewer
// than MostWindows exist, so at most 8 windows, shown or lifted, are ever on the stack at once.
constexpr int SequenceCount = 2000;
constexpr int OperationsPerSequence = 14;
constexpr int MostWindows = 8;
// Windows stay in this part of the screen, so that they overlap often.
constexpr Rect Arena{1, 1, 230, 110};

// A window's appearance, as the test expects it.
struct Look {
  // The window's screen rectangle with inclusive corners, which moveLook() keeps in step with the
  // stack's own idea of where the window is.
  Rect place;
  std::vector<std::uint8_t> pixels;

  // Row-major offset into pixels. For place {10, 20, 14, 22}, which is 5 wide, the pixel (12, 21)
  // gives 1 * 5 + 2 = 7.
  [[nodiscard]] std::size_t index(int x, int y) const {
    const int offset = (y - place.y1) * (place.x2 - place.x1 + 1) + (x - place.x1);
    return static_cast<std::size_t>(offset);
  }
  std::uint8_t& at(int x, int y) { return pixels[index(x, y)]; }
  [[nodiscard]] std::uint8_t at(int x, int y) const { return pixels[index(x, y)]; }
};

// Sets one pixel of a page laid out as pageBytes() gives it.
void setPixel(PageBytes& page, int x, int y, int colour) {
  // Pixel x lives in byte x >> 3 of its row, with the leftmost pixel in the high bit. So x = 13
  // falls in byte 1 under mask 0x80 >> 5 = 0x04.
  const auto bit = static_cast<std::uint8_t>(0x80 >> (x & 7));
  for (int plane = 0; plane < PlaneCount; ++plane) {
    std::uint8_t& byte =
        page[static_cast<std::size_t>(plane) * ScreenHeight * PlaneRowBytes +
             static_cast<std::size_t>(y) * PlaneRowBytes + static_cast<std::size_t>(x >> 3)];
    // Bit p of the colour goes to plane p, whose bytes follow those of plane p - 1 just as
    // pageBytes() joins them. Colour 5 sets the bit in planes 0 and 2 and clears it in planes 1
    // and 3.
    byte = static_cast<std::uint8_t>((colour >> plane) & 1 ? byte | bit : byte & ~bit);
  }
}

// Drives random operations on the global window stack, keeping in looks_ the expected appearance
// of every window on it, shown or lifted, keyed by the window's address.
class WindowSequence {
 public:
  WindowSequence(std::mt19937& random, const PageBytes& desktop)
      : random_(random), desktop_(desktop) {}

  void run() {
    for (int k = 0; k < OperationsPerSequence; ++k) {
      step();
      // Every stacked window must have a look, so a cover piece that uncoverRect() pushed and
      // recoverRect() failed to pop makes the stack longer than looks_.
      ASSERT_EQ(windows(true).size() + windows(false).size(), looks_.size())
          << "a cover piece was left on the stack";
    }
  }

  // The page as the stacked windows should show it: the desktop with every shown window's look
  // painted over it, from the bottom window up.
  [[nodiscard]] PageBytes expectedPage() const {
    PageBytes page = desktop_;
    // The walk goes down through below to the bottom window first, because painting must run
    // upward through above so that higher windows land over lower ones.
    const Window* bottom = topWindow();
    while (bottom != nullptr && bottom->below != nullptr) {
      bottom = bottom->below.get();
    }
    for (const Window* w = bottom; w != nullptr; w = w->above) {
      // A lifted window paints nothing, but its look is kept for when it is dropped again.
      if (!w->shown) {
        continue;
      }
      const Look& look = looks_.at(w);
      for (int y = look.place.y1; y <= look.place.y2; ++y) {
        for (int x = look.place.x1; x <= look.place.x2; ++x) {
          setPixel(page, x, y, look.at(x, y));
        }
      }
    }
    return page;
  }

 private:
  // Both ends are inclusive, so uniform(0, 3) gives one of four cases.
  int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool chance(int percent) { return uniform(1, 100) <= percent; }

  // The walk starts at the top, so the result lists windows from top to bottom.
  [[nodiscard]] std::vector<Window*> windows(bool shown) const {
    std::vector<Window*> found;
    for (Window* w = topWindow(); w != nullptr; w = w->below.get()) {
      if (w->shown == shown) {
        found.push_back(w);
      }
    }
    return found;
  }
  // from must not be empty, and every caller checks that first.
  Window* pick(const std::vector<Window*>& from) {
    return from[static_cast<std::size_t>(uniform(0, static_cast<int>(from.size()) - 1))];
  }

  // A place of the given size in the arena; often one that shares exactly one row or column
  // with a window already there, at any bit offset.
  Rect place(int width, int height) {
    // The upper bound keeps the whole rectangle in the arena. A width of 70 gives x1 in [1, 161],
    // so x2 is at most 230.
    int x1 = uniform(Arena.x1, Arena.x2 - width + 1);
    int y1 = uniform(Arena.y1, Arena.y2 - height + 1);
    const std::vector<Window*> others = windows(true);
    if (!others.empty() && chance(40)) {
      const Rect e = windowRect(*pick(others));
      // Cases 0 and 1 put the new top row on e's bottom row, or the new bottom row on e's top row.
      // Cases 2 and 3 do the same with columns. The free coordinate still overlaps e: for e.x1 =
      // 50, e.x2 = 80 and width 10, x1 falls in [41, 80], so x2 falls in [50, 89].
      switch (uniform(0, 3)) {
        case 0:
          y1 = e.y2;
          x1 = uniform(e.x1 - width + 1, e.x2);
          break;
        case 1:
          y1 = e.y1 - height + 1;
          x1 = uniform(e.x1 - width + 1, e.x2);
          break;
        case 2:
          x1 = e.x2;
          y1 = uniform(e.y1 - height + 1, e.y2);
          break;
        default:
          x1 = e.x1 - width + 1;
          y1 = uniform(e.y1 - height + 1, e.y2);
          break;
      }
      // Clamping back into the arena can pull the rectangle off the shared edge, which is why the
      // sharing happens only often.
      x1 = std::clamp(x1, Arena.x1, Arena.x2 - width + 1);
      y1 = std::clamp(y1, Arena.y1, Arena.y2 - height + 1);
    }
    return {x1, y1, x1 + width - 1, y1 + height - 1};
  }

  Rect within(const Rect& r) {
    const int x1 = uniform(r.x1, r.x2);
    const int y1 = uniform(r.y1, r.y2);
    // Choosing x2 from [x1, r.x2] and y2 the same way keeps the result non-empty and inside r.
    return {x1, y1, uniform(x1, r.x2), uniform(y1, r.y2)};
  }

  // Rows of random colour runs, then the look read back from the screen.
  void drawInto(const Rect& r, Look& look) {
    // The runs go through the normal drawing calls, and the look is then read back from the
    // screen. Whatever those calls produced becomes the expectation, so later operations are
    // checked for keeping it.
    for (int y = r.y1; y <= r.y2; ++y) {
      for (int run = uniform(1, 3); run > 0; --run) {
        const int a = uniform(r.x1, r.x2);
        drawLine(a, y, uniform(a, r.x2), y, uniform(0, 15));
      }
    }
    for (int y = r.y1; y <= r.y2; ++y) {
      for (int x = r.x1; x <= r.x2; ++x) {
        look.at(x, y) = static_cast<std::uint8_t>(pixelAt(x, y));
      }
    }
  }

  void open() {
    const Rect r = place(uniform(1, 70), uniform(1, 45));
    Window& w = openWindow(r.x1, r.y1, r.x2, r.y2);
    // operator[] creates the entry for the new window's address.
    Look& look = looks_[&w];
    look.place = r;
    // Zero-filled at width times height bytes, and drawInto() then overwrites every one of them.
    look.pixels.assign(
        static_cast<std::size_t>(r.x2 - r.x1 + 1) * static_cast<std::size_t>(r.y2 - r.y1 + 1), 0);
    drawInto(r, look);
  }

  void close() {
    // The look is erased first, while topWindow() still names the window that closeWindow()
    // removes.
    looks_.erase(topWindow());
    closeWindow();
  }

  // Only the place changes. The pixels travel with the window, and the place is read back from the
  // stack rather than taken from the requested position.
  void moveLook(Window& w) {
    const Rect r = windowRect(w);
    looks_.at(&w).place = r;
  }

  void move(Window& w) {
    const Rect r = place(w.x2 - w.x1 + 1, w.y2 - w.y1 + 1);
    moveWindow(w, r.x1, r.y1);
    moveLook(w);
  }

  void drop(Window& w) {
    const Rect r = place(w.x2 - w.x1 + 1, w.y2 - w.y1 + 1);
    dropWindow(w, r.x1, r.y1);
    moveLook(w);
  }

  // The look is erased before freeWindow() destroys the window, while &w still matches its key.
  void removeLifted(Window& w) {
    looks_.erase(&w);
    freeWindow(unlinkWindow(w));
  }

  void drawCovered(Window& w) {
    const Rect r = within(windowRect(w));
    // Between uncoverRect() and recoverRect(base), drawing inside r reaches w's own pixels, even
    // where higher windows cover them.
    Window& base = uncoverRect(w, r);
    drawInto(r, looks_.at(&w));
    recoverRect(base);
  }

  void invert(Window& w) {
    const Rect r = within(windowRect(w));
    invertWindowRect(w, r);
    Look& look = looks_.at(&w);
    for (int y = r.y1; y <= r.y2; ++y) {
      for (int x = r.x1; x <= r.x2; ++x) {
        // With 4-bit colours, 15 - c flips all four bits, so 4 becomes 11 and a second inversion
        // gives 4 back.
        look.at(x, y) = static_cast<std::uint8_t>(15 - look.at(x, y));
      }
    }
  }

  void step() {
    const std::vector<Window*> shown = windows(true);
    const std::vector<Window*> lifted = windows(false);
    const int count = static_cast<int>(shown.size() + lifted.size());
    // An empty stack always opens a window. Otherwise there is a 30% chance of opening while under
    // MostWindows.
    if (count == 0 || (count < MostWindows && chance(30))) {
      open();
      return;
    }
    // There are eight outcomes and default takes both 6 and 7, so a move is twice as likely as any
    // other step.
    switch (uniform(0, 7)) {
      case 0:
        // The top window closes whether it is shown or lifted.
        close();
        return;
      case 1:
        if (!shown.empty()) {
          // The target is a lifted window half the time when any exist, so windows are raised
          // above lifted windows too.
          raiseWindow(*pick(shown), *pick(lifted.empty() || chance(50) ? shown : lifted));
        }
        return;
      case 2:
        if (!shown.empty()) {
          liftWindow(*pick(shown));
        }
        return;
      case 3:
        if (!lifted.empty()) {
          // The other 20% remove the lifted window outright instead of dropping it at a new place.
          chance(80) ? drop(*pick(lifted)) : removeLifted(*pick(lifted));
        }
        return;
      case 4:
        if (!shown.empty()) {
          drawCovered(*pick(shown));
        }
        return;
      case 5:
        if (!shown.empty()) {
          invert(*pick(shown));
        }
        return;
      default:
        if (!shown.empty()) {
          move(*pick(shown));
        }
        return;
    }
  }

  std::mt19937& random_;
  const PageBytes& desktop_;
  // Entries are erased whenever a window leaves the stack, so a freed address reused by a new
  // window starts with a fresh look.
  std::map<const Window*, Look> looks_;
};

using OverlapProperty = UiTest;

TEST_F(OverlapProperty, RandomWindowSequencesKeepEveryImageConsistent) {
  // The fixed seed makes any failure repeat. The random desktop means any byte restored wrongly
  // differs from it.
  std::mt19937 random(1989);
  fillPageRandomly(random, 0);
  const PageBytes desktop = pageBytes(0);
  for (int sequence = 0; sequence < SequenceCount; ++sequence) {
    // Every sequence draws from the same generator, so each one differs while the whole run stays
    // repeatable.
    WindowSequence windows(random, desktop);
    // An ASSERT inside run() returns only from run(), so ASSERT_NO_FATAL_FAILURE is needed here to
    // stop the test.
    ASSERT_NO_FATAL_FAILURE(windows.run()) << "sequence " << sequence;
    ASSERT_TRUE(pageBytes(0) == windows.expectedPage()) << "sequence " << sequence;
    while (topWindow() != nullptr) {
      closeWindow();
    }
    ASSERT_TRUE(pageBytes(0) == desktop) << "sequence " << sequence;
  }
}

}  // namespace
}  // namespace tolva

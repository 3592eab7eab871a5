// The outlines that lead the eye from a menu item to its dialog and back: the Info box and the
// name dialog open out of the chosen item and close back into it.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "game_test_support.h"

namespace tolva {
namespace {

using Frame = std::vector<std::uint8_t>;  // page 0, one colour number per pixel
using Bounds = std::array<int, 4>;        // x1, y1, x2, y2

Frame currentFrame() {
  Frame frame;
  frame.reserve(static_cast<std::size_t>(ScreenWidth) * ScreenHeight);
  for (int y = 0; y < ScreenHeight; ++y) {
    for (int x = 0; x < ScreenWidth; ++x) {
      frame.push_back(static_cast<std::uint8_t>(pixelAt(x, y)));
    }
  }
  return frame;
}

// What an outline frame adds to the screen left after the effect: the bounds of the pixels that
// differ from it, and how many do. Left out are the menu bar, whose title stays highlighted until
// the handler returns, and the pointer, shown again at the OK button once the effect is over.
struct Difference {
  Bounds bounds{ScreenWidth, ScreenHeight, -1, -1};
  int pixels = 0;
};

Difference differenceFrom(const Frame& after, const Frame& during, int pointerX, int pointerY) {
  Difference d;
  for (int y = baseWindow().y2 + 1; y < ScreenHeight; ++y) {
    for (int x = 0; x < ScreenWidth; ++x) {
      const bool underPointer =
          x >= pointerX && x < pointerX + 16 && y >= pointerY && y < pointerY + 24;
      const auto i = static_cast<std::size_t>(y) * ScreenWidth + static_cast<std::size_t>(x);
      if (underPointer || after[i] == during[i]) {
        continue;
      }
      ++d.pixels;
      d.bounds = {std::min(d.bounds[0], x), std::min(d.bounds[1], y), std::max(d.bounds[2], x),
                  std::max(d.bounds[3], y)};
    }
  }
  return d;
}

struct DialogCase {
  std::string name;
  int menu;
  int item;
  Rect dialog;
  int okX;
  int okY;
};

class DialogZoomTest : public GameTest, public ::testing::WithParamInterface<DialogCase> {};

// The close starts with corner brackets the size of the dialog closing in on its middle, and ends
// with an outline the size of the item that slides back to the item (short of it by less than a
// step of the slide).
TEST_P(DialogZoomTest, ClosingShrinksOntoTheDialogThenSlidesAnItemSizedOutlineBackToTheItem) {
  const DialogCase& c = GetParam();
  startGame(1);
  Rect item{};
  act([this, &c] {
    int x = 0;
    int y = 0;
    areaCentre(baseWindow(), c.menu, x, y);
    screen.move(x, y);
  });
  act([this, &c, &item] {
    const Window& pullDown = *topWindow();
    for (const ClickArea* a = pullDown.areas.get(); a != nullptr; a = a->next.get()) {
      if (a->id == c.item) {
        item = {pullDown.x1 + a->x1, pullDown.y1 + a->y1, pullDown.x1 + a->x2, pullDown.y1 + a->y2};
      }
    }
    screen.move((item.x1 + item.x2) / 2, (item.y1 + item.y2) / 2).press().release();
  });
  waitFor([&c] {
    const Window* top = topWindow();
    return top != nullptr && top->x1 == c.dialog.x1 && top->y1 == c.dialog.y1;
  });
  // The outlines stay up for 18 ms at a time: a look every 6 ms sees each of them.
  std::vector<Frame> frames;
  act([this, &c, &frames] {
    screen.move(c.okX, c.okY).press().release();
    for (int look = 0; look < 60; ++look) {
      screen.after(6).call([&frames] {
        Frame frame = currentFrame();
        if (frames.empty() || frames.back() != frame) {
          frames.push_back(std::move(frame));
        }
      });
    }
  });
  ASSERT_TRUE(runProgram().scriptEnded);

  const Frame after = currentFrame();
  std::vector<Difference> outlines;
  for (const Frame& frame : frames) {
    const Difference d = differenceFrom(after, frame, c.okX, c.okY);
    // Frames with the dialog still up differ by far more than an outline.
    if (d.pixels > 0 && d.pixels < 5000) {
      outlines.push_back(d);
    }
  }
  ASSERT_GE(outlines.size(), 2u);
  EXPECT_EQ(outlines.front().bounds, (Bounds{c.dialog.x1, c.dialog.y1, c.dialog.x2, c.dialog.y2}));
  const Bounds last = outlines.back().bounds;
  EXPECT_EQ(last[2] - last[0], item.x2 - item.x1);
  EXPECT_EQ(last[3] - last[1], item.y2 - item.y1);
  EXPECT_LT(std::abs(last[0] - item.x1), 6);
  EXPECT_LT(std::abs(last[1] - item.y1), 6);
  for (const Difference& d : outlines) {
    EXPECT_GE(d.bounds[1], item.y1) << "an outline above the item";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogZoomTest,
    ::testing::Values(DialogCase{"InfoBox", InfoMenu, 1, {160, 120, 500, 270}, 457, 249},
                      DialogCase{"NameDialog", GameMenu, 4, {160, 80, 500, 205}, 457, 186}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tolva

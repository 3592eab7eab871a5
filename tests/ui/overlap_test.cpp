#include "ui/overlap.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <random>
#include <vector>

#include "tests/ui/ui_test_support.h"

namespace tolva {
namespace {

using OverlapTest = UiTest;

TEST(IntersectRects, SharesAtLeastOnePixelBordersIncluded) {
  struct Case {
    Rect a, b;
    std::optional<Rect> expected;
  };
  const std::vector<Case> cases = {
      {{0, 0, 10, 10}, {5, 5, 20, 20}, Rect{5, 5, 10, 10}},
      {{5, 5, 20, 20}, {0, 0, 10, 10}, Rect{5, 5, 10, 10}},
      {{0, 0, 10, 10}, {10, 10, 20, 20}, Rect{10, 10, 10, 10}},  // one corner pixel
      {{0, 0, 10, 10}, {11, 0, 20, 10}, std::nullopt},           // side by side
      {{0, 0, 10, 10}, {0, 11, 10, 20}, std::nullopt},           // one above the other
      {{0, 0, 10, 10}, {3, 20, 4, 30}, std::nullopt},            // columns overlap, rows do not
      {{0, 0, 100, 100}, {3, 4, 5, 6}, Rect{3, 4, 5, 6}},        // inside
      {{3, 0, 3, 50}, {0, 7, 40, 7}, Rect{3, 7, 3, 7}},          // a column crossing a row
  };
  for (const Case& c : cases) {
    const std::optional<Rect> got = intersectRects(c.a, c.b);
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    if (got) {
      EXPECT_EQ(got->x1, c.expected->x1);
      EXPECT_EQ(got->y1, c.expected->y1);
      EXPECT_EQ(got->x2, c.expected->x2);
      EXPECT_EQ(got->y2, c.expected->y2);
    }
  }
}

bool holds(const Rect& r, int x, int y) {
  return r.x1 <= x && x <= r.x2 && r.y1 <= y && y <= r.y2;
}

// Every pixel of r is in at most one piece, and a covered pixel is in exactly one, whose owner
// is the lowest shown window above w that covers the pixel.
void expectPiecesPartitionTheCover(Window& w, const Rect& r, Window& base) {
  for (int y = r.y1; y <= r.y2; ++y) {
    for (int x = r.x1; x <= r.x2; ++x) {
      Window* lowest = nullptr;
      for (Window* c = w.above; c != base.above; c = c->above) {
        if (c->shown && holds(windowRect(*c), x, y)) {
          lowest = c;
          break;
        }
      }
      int holding = 0;
      Window* owner = nullptr;
      for (Window* p = base.above; p != nullptr; p = p->above) {
        if (holds(windowRect(*p), x, y)) {
          ++holding;
          owner = p->owner;
        }
      }
      ASSERT_EQ(holding, lowest != nullptr ? 1 : 0) << "pixel " << x << ", " << y;
      ASSERT_EQ(owner, lowest) << "pixel " << x << ", " << y;
    }
  }
}

void popPieces(Window& base) {
  while (base.above != nullptr) {
    closeWindow();
  }
}

TEST_F(OverlapTest, ASingleSharedRowOnAPiecesTopOrBottomRowIsSplitOff) {
  // The higher window's piece and the lower window's piece share one row that lies on the higher
  // piece's bottom (first case) or top (second case) row and is narrower than it.
  struct Case {
    Rect higher, lower;
  };
  const std::vector<Case> cases = {
      {{10, 10, 50, 50}, {20, 50, 30, 80}},
      {{10, 10, 50, 50}, {20, 5, 30, 10}},
      {{10, 10, 50, 50}, {45, 50, 70, 60}},  // also sharing the right column's end
  };
  for (const Case& c : cases) {
    Window& w = openWindow(0, 0, 100, 100);
    openWindow(c.lower.x1, c.lower.y1, c.lower.x2, c.lower.y2);
    openWindow(c.higher.x1, c.higher.y1, c.higher.x2, c.higher.y2);
    const Rect r = windowRect(w);
    Window& base = findCoverPieces(w, r);
    expectPiecesPartitionTheCover(w, r, base);
    popPieces(base);
    closeWindowsAbove(w);
    closeWindow();
  }
}

TEST_F(OverlapTest, CoverPiecesPartitionRandomCovers) {
  std::mt19937 random(2024);
  auto coordinate = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  for (int round = 0; round < 300; ++round) {
    Window& w =
        openWindow(coordinate(0, 20), coordinate(0, 20), coordinate(40, 60), coordinate(40, 60));
    const int coverCount = coordinate(1, 6);
    for (int k = 0; k < coverCount; ++k) {
      // Edges on a coarse grid make shared single rows and columns common.
      const int x1 = coordinate(0, 14) * 5;
      const int y1 = coordinate(0, 14) * 5;
      Window& c = openWindow(x1, y1, x1 + coordinate(0, 6) * 5, y1 + coordinate(0, 6) * 5);
      c.shown = coordinate(0, 5) != 0;
    }
    const Rect r{coordinate(w.x1, w.x1 + 10), coordinate(w.y1, w.y1 + 10), w.x2, w.y2};
    Window& base = findCoverPieces(w, r);
    expectPiecesPartitionTheCover(w, r, base);
    popPieces(base);
    while (topWindow() != nullptr) {
      topWindow()->shown = true;
      closeWindow();
    }
  }
}

// Three card-sized windows overlapping like a fanned hand, each with a face of its own.
class FannedHand : public OverlapTest {
 protected:
  FannedHand() {
    std::mt19937 random(11);
    fillPageRandomly(random, 0);
    desktop = pageBytes(0);
    for (int k = 0; k < 3; ++k) {
      const Rect r{103 + 13 * k, 51 + 9 * k, 198 + 13 * k, 146 + 9 * k};
      cards[k] = &openWindow(r.x1, r.y1, r.x2, r.y2);
      fillRect(r, 15);
      fillRect({r.x1 + 3, r.y1 + 3, r.x1 + 20, r.y1 + 8}, 4 + k);
    }
  }

  PageBytes desktop;
  std::array<Window*, 3> cards{};
};

TEST_F(FannedHand, MovingTheBottomCardAndClosingEverythingGivesBackTheDesktop) {
  hidePointer();
  moveWindow(*cards[0], 301, 77);
  EXPECT_EQ(pixelAt(305, 81), 4);  // the moved card's corner mark, now uncovered
  moveWindow(*cards[0], 117, 60);
  closeWindow();
  closeWindow();
  closeWindow();

  EXPECT_EQ(pageBytes(0), desktop);
}

TEST_F(FannedHand, RaisingAboveItselfOrTheWindowBelowChangesNothing) {
  const PageBytes before = pageBytes(0);
  const auto generation = displayMemory().generation;

  raiseWindow(*cards[1], *cards[1]);
  raiseWindow(*cards[1], *cards[0]);
  moveWindow(*cards[2], cards[2]->x1, cards[2]->y1);

  EXPECT_EQ(displayMemory().generation, generation);
  EXPECT_EQ(pageBytes(0), before);
  EXPECT_EQ(cards[0]->above, cards[1]);
  EXPECT_EQ(cards[1]->above, cards[2]);
}

TEST_F(FannedHand, RaisingTheBottomCardBringsItsWholeFaceToTheFront) {
  raiseWindow(*cards[0], *topWindow());

  EXPECT_EQ(topWindow(), cards[0]);
  EXPECT_EQ(pixelAt(cards[0]->x1 + 32, cards[0]->y1 + 24), 15);  // once under card 2's mark
  EXPECT_EQ(pixelAt(cards[1]->x1 + 4, cards[1]->y1 + 4), 15);    // card 1's mark is covered
  while (topWindow() != nullptr) {
    closeWindow();
  }
  EXPECT_EQ(pageBytes(0), desktop);
}

TEST_F(FannedHand, DrawingIntoACoveredCardShowsUnderTheCardsAbove) {
  Window& base = uncoverWindow(*cards[0]);
  EXPECT_EQ(pixelAt(cards[0]->x1 + 50, cards[0]->y1 + 50), 15);
  fillRect({cards[0]->x1 + 40, cards[0]->y1 + 40, cards[0]->x1 + 60, cards[0]->y1 + 60}, 2);
  recoverRect(base);

  EXPECT_EQ(topWindow(), cards[2]);
  EXPECT_EQ(pixelAt(cards[0]->x1 + 60, cards[0]->y1 + 60), 15);  // covered again
  liftWindow(*cards[2]);
  liftWindow(*cards[1]);
  EXPECT_EQ(pixelAt(cards[0]->x1 + 60, cards[0]->y1 + 60), 2);  // the drawing was kept
}

TEST_F(FannedHand, InvertingTwiceGivesBackThePixelsAlsoWhereCovered) {
  const PageBytes before = pageBytes(0);
  const Rect item{cards[0]->x1 + 5, cards[0]->y1 + 5, cards[0]->x2 - 7, cards[0]->y1 + 40};

  invertWindowRect(*cards[0], item);
  EXPECT_EQ(pixelAt(item.x1 + 3, item.y1 + 3), 15 - 4);  // card 0's own mark, uncovered
  EXPECT_EQ(pixelAt(item.x2, item.y2), 15);              // card 1 still covers this part
  invertWindowRect(*cards[0], item);

  EXPECT_EQ(pageBytes(0), before);
  EXPECT_EQ(topWindow(), cards[2]);
}

TEST_F(OverlapTest, AWindowWithNothingAboveNeedsNoPieces) {
  fillRect({0, 0, 639, 349}, 1);
  Window& w = openWindow(50, 50, 90, 70);
  fillRect({50, 50, 90, 70}, 13);

  EXPECT_EQ(&uncoverRect(w, {55, 55, 60, 60}), &w);
  recoverRect(w);
  liftWindow(w);
  EXPECT_EQ(pixelAt(70, 60), 1);
  EXPECT_FALSE(w.shown);
  EXPECT_EQ(windowAt(70, 60), nullptr);
  dropWindow(w, 200, 100);
  EXPECT_EQ(pixelAt(220, 110), 13);
  EXPECT_EQ(pixelAt(70, 60), 1);
  EXPECT_EQ(topWindow(), &w);
  closeWindow();
  EXPECT_EQ(pixelAt(220, 110), 1);
}

}  // namespace
}  // namespace tolva

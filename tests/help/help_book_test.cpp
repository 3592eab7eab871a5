#include "help/help_book.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "help/help_pages.h"
#include "platform/platform.h"
#include "screen/box_drawing.h"
#include "screen/drawing_settings.h"
#include "tests/help/help_test_support.h"
#include "ui/event_loop.h"
#include "ui/menus.h"

namespace tolva {
namespace {

// The buttons' left columns with the page at (15, 25)-(624, 334), and where they are pressed.
constexpr int NextLeft = 624 - 60;
constexpr int LastLeft = 624 - 110;
constexpr int CancelLeft = 624 - 160;
constexpr int NextX = NextLeft + 18;
constexpr int LastX = LastLeft + 18;
constexpr int CancelX = CancelLeft + 18;
constexpr int ButtonY = 334 - 14;
// The entry that opens the book, on the game's top bar.
constexpr int EntryX = 40;
constexpr int EntryY = 8;

int gameClicks = 0;
std::uint16_t countGameClick(Window& /*window*/, ClickArea& /*area*/) {
  ++gameClicks;
  return 1;
}

// The bar's buttons as the page shown offers them.
struct PageButtons {
  int page = 0;  // told by where NEXT and LAST lead
  bool last = false;
  bool next = false;
  bool cancel = false;
  friend bool operator==(const PageButtons&, const PageButtons&) = default;
};

std::ostream& operator<<(std::ostream& out, const PageButtons& b) {
  return out << "page " << b.page << (b.last ? " LAST" : "") << (b.next ? " NEXT" : "")
             << (b.cancel ? " CANCEL" : "");
}

int pageNumberOf(ClickHandler handler) {
  const auto found = std::find(helpPages.begin(), helpPages.end(), handler);
  return found == helpPages.end() ? 0 : static_cast<int>(found - helpPages.begin()) + 1;
}

PageButtons pageButtons() {
  PageButtons buttons;
  if (topWindow() == nullptr) {
    return buttons;
  }
  for (ClickArea* area = topWindow()->areas.get(); area != nullptr; area = area->next.get()) {
    const int screenX = topWindow()->x1 + area->x1;
    if (area->handler == closeHelp && screenX == CancelLeft) {
      buttons.cancel = true;
    } else if (screenX == NextLeft) {
      buttons.next = true;
      buttons.page = pageNumberOf(area->handler) - 1;
    } else if (screenX == LastLeft) {
      buttons.last = true;
      buttons.page = buttons.next ? buttons.page : pageNumberOf(area->handler) + 1;
    }
  }
  return buttons;
}

PageButtons expectedButtons(int page) {
  return {page, page > 1, page < HelpPageCount, true};
}

// A small game screen on page 0: the desktop, a bar along the top with the entry that opens the
// book, and two windows of the game with click areas, one of them under the CANCEL button.
class HelpBookTest : public HelpTest {
 protected:
  HelpBookTest() {
    gameClicks = 0;
    drawDesktop();
    Window& bar = openWindow(0, 0, 639, 16);
    SetFillStyle(SolidFill, 15);
    Bar(0, 0, 639, 16);
    SetColor(0);
    drawText(10, 1, "Help");
    addClickArea(bar, 2, 2, 80, 14, true, openHelp, false);
    Window& hand = openWindow(400, 250, 560, 340);
    setBoxFillColour(14);
    drawShadowBox(400, 250, 560, 340);
    addClickArea(hand, 10, 10, 150, 80, true, countGameClick, false);
    Window& panel = openWindow(60, 120, 300, 220);
    setBoxFillColour(2);
    drawShadowBox(60, 120, 300, 220);
    addClickArea(panel, 5, 5, 100, 50, true, countGameClick, false);
    addClickArea(panel, 120, 5, 200, 50, false, countGameClick, false);
    setBoxFillColour(15);
    screen.onScriptEnd(ScriptEnd::Return);
  }

  Headless& click(int x, int y, std::uint64_t heldMs = 100) {
    return screen.move(x, y).press().after(heldMs).release();
  }
  Headless& openBook() { return click(EntryX, EntryY); }

  // Runs the game's event loop until the script is exhausted.
  void runGame() {
    const HeadlessRun run = screen.run([] {
      showPointer();
      for (;;) {
        eventStep();
      }
    });
    ASSERT_TRUE(run.scriptEnded);
  }

  std::vector<PageButtons> shown;
  Headless& recordPage() {
    return screen.call([this] { shown.push_back(pageButtons()); });
  }
};

TEST_F(HelpBookTest, NextWalksThePagesInOrderAndLastWalksBack) {
  openBook();
  recordPage();
  for (int turn = 1; turn < HelpPageCount; ++turn) {
    click(NextX, ButtonY);
    recordPage();
  }
  for (int turn = 1; turn < HelpPageCount; ++turn) {
    click(LastX, ButtonY);
    recordPage();
  }
  runGame();

  std::vector<PageButtons> expected;
  for (int page = 1; page <= HelpPageCount; ++page) {
    expected.push_back(expectedButtons(page));
  }
  for (int page = HelpPageCount - 1; page >= 1; --page) {
    expected.push_back(expectedButtons(page));
  }
  EXPECT_EQ(shown, expected);
}

// Between two turns the book waits for the repeat time or the release; its polls hold that time,
// so that in a real window a quiet poll wakes for it.
TEST_F(HelpBookTest, HoldingTheButtonOnNextKeepsTurningPages) {
  openBook();
  screen.move(NextX, ButtonY).press().after(1500).release();
  recordPage();
  int waiting = 0;
  screen.setPollHook([&] {
    if (const std::optional<std::uint64_t> wakeUp = wakeUpTime()) {
      // The hook runs once a quiet poll has moved the clock on by its millisecond.
      const std::uint64_t polledAt = elapsedMilliseconds() - 1;
      EXPECT_GE(*wakeUp, polledAt);
      EXPECT_LE(*wakeUp, polledAt + 400);
      ++waiting;
    }
  });
  runGame();

  ASSERT_EQ(shown.size(), 1u);
  EXPECT_GT(shown[0].page, 3);
  EXPECT_LT(shown[0].page, HelpPageCount);
  EXPECT_GT(waiting, 0);
  EXPECT_EQ(wakeUpTime(), std::nullopt);
}

TEST_F(HelpBookTest, NoPageDrawsIntoItsButtonBar) {
  // The bar's rows are white apart from the buttons; the frame and shadow are left out.
  const auto barIsBlank = [] {
    const int barTop = 334 - 30;
    for (int y = barTop; y <= 334 - 3; ++y) {
      for (int x = 16; x <= 624 - 3; ++x) {
        const bool onButtons = x >= CancelLeft && y >= 334 - 20;
        if (!onButtons && displayMemory().pixel(1, x, y) != 15) {
          return false;
        }
      }
    }
    return true;
  };
  std::vector<int> pagesIntoTheBar;
  const auto check = [&] {
    if (!barIsBlank()) {
      pagesIntoTheBar.push_back(pageButtons().page);
    }
  };
  openBook();
  screen.call(check);
  for (int turn = 1; turn < HelpPageCount; ++turn) {
    click(NextX, ButtonY);
    screen.call(check);
  }
  runGame();

  EXPECT_EQ(pagesIntoTheBar, std::vector<int>{});
}

// CANCEL on page n gives back the game exactly as it was.
class HelpBookCancelTest : public HelpBookTest, public testing::WithParamInterface<int> {};

struct WindowRecord {
  const Window* window;
  const ClickArea* areas;
  std::uint16_t areaCount;
  friend bool operator==(const WindowRecord&, const WindowRecord&) = default;
};

std::vector<WindowRecord> windowStack() {
  std::vector<WindowRecord> stack;
  for (const Window* w = topWindow(); w != nullptr; w = w->below.get()) {
    stack.push_back({w, w->areas.get(), w->areaCount});
  }
  return stack;
}

TEST_P(HelpBookCancelTest, CancelGivesBackTheGameScreenItsWindowsAndItsClickAreas) {
  const int page = GetParam();
  const PageBytes screenBefore = pageBytes(0);
  const std::vector<WindowRecord> stackBefore = windowStack();

  openBook();
  for (int turn = 1; turn < page; ++turn) {
    click(NextX, ButtonY);
  }
  recordPage();
  // A slow press on CANCEL, over one of the game's click areas, outlasts the closing zoom.
  click(CancelX, ButtonY, 600);
  runGame();

  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].page, page);
  EXPECT_EQ(GetVisualPage(), 0);
  EXPECT_EQ(drawingPage(), 0);
  EXPECT_TRUE(pageBytes(0) == screenBefore);
  EXPECT_EQ(windowStack(), stackBefore);
  EXPECT_EQ(drawingSettings().currentFont, &BoldFont);
  EXPECT_TRUE(pointer().pointerVisible);
  EXPECT_EQ(gameClicks, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryPage, HelpBookCancelTest, testing::Range(1, HelpPageCount + 1),
                         [](const auto& info) { return "Page" + std::to_string(info.param); });

TEST_F(HelpBookTest, TheGameAnswersAgainAfterTheBookHasClosed) {
  openBook();
  click(CancelX, ButtonY);
  click(420, 270);
  runGame();

  EXPECT_GT(gameClicks, 0);
}

// The book opened the way the game opens it: from an entry of a pull-down menu, which has left
// the screen and the stack before its handler runs.
class HelpBookMenuTest : public HelpTest {
 protected:
  HelpBookMenuTest() {
    clearMenus();
    Menu& menu = createMenu(BlackletterFont);
    addMenuItem(menu, "  New Hand", true, nullptr);
    addMenuItem(menu, "How to Play TolvaKeruan  ", true, openHelp);
    drawDesktop();
    drawMenuBar(0, 0, 639);
    title = &addMenuTitle(" Game  ", menu);
    screen.onScriptEnd(ScriptEnd::Return);
  }
  ~HelpBookMenuTest() override { clearMenus(); }

  ClickArea* title = nullptr;
};

TEST_F(HelpBookMenuTest, TheBookOpensFromItsMenuEntryAndClosesBackOntoTheMenuBar) {
  constexpr std::uint64_t Rest = 100;
  const PageBytes screenBefore = pageBytes(0);
  const std::vector<WindowRecord> stackBefore = windowStack();
  std::vector<PageButtons> shown;
  // The pull-down hangs from row 16; its second item's middle is 22 rows further down.
  const int titleX = (title->x1 + title->x2) / 2;
  screen.after(Rest).move(titleX, 8);
  screen.after(Rest).move(titleX, 16 + 8 + 14);
  screen.after(Rest).press();
  screen.after(Rest).release();
  screen.call([&] { shown.push_back(pageButtons()); });
  screen.move(CancelX, ButtonY).press();
  screen.after(Rest).release();
  // The menu lets go of its title once it sees the button up.
  screen.call([] {});
  const HeadlessRun run = screen.run([] {
    showPointer();
    for (;;) {
      eventStep();
    }
  });

  ASSERT_TRUE(run.scriptEnded);
  EXPECT_EQ(shown, std::vector<PageButtons>{expectedButtons(1)});
  EXPECT_EQ(GetVisualPage(), 0);
  EXPECT_TRUE(pageBytes(0) == screenBefore);
  EXPECT_EQ(windowStack(), stackBefore);
}

}  // namespace
}  // namespace tolva

/*
 * Tests menus: building menus and items, drawing the bar and its titles, opening pull-downs by
 * resting on a title, choosing items, right-dragging an open pull-down and placing a pull-down
 * where it fits. The MenuBar fixture paints the desktop and builds two menus whose handlers are
 * recordChoice and keepTitleHighlighted. It then draws the bar with both titles and keeps the
 * screen bytes as resting. Most tests queue pointer moves, presses and checks Rest milliseconds
 * apart, then run eventStep forever under screen.run. When the script runs out,
 * onScriptEnd(Return) ends that loop, and the results recorded by the handlers and by the checks
 * inside the script are compared.
 */
#include "ui/menus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "screen/text.h"
#include "tests/ui/ui_test_support.h"
#include "ui/event_loop.h"
#include "ui/overlap.h"

namespace tolva {
namespace {

constexpr std::uint64_t Rest = 100;  // milliseconds the pointer rests before the next step

// Filled by the handlers while items are chosen; the fixture clears them for each test.
std::vector<std::uint16_t> chosenItems;
std::vector<std::uint16_t> buttonsWhenChosen;
Rect chosenFrom;

std::uint16_t recordChoice(Window& pullDown, ClickArea& item) {
  int x = 0;
  int y = 0;
  // readPointer returns the button state at the moment the handler runs, which shows whether it
  // runs before or after the release.
  buttonsWhenChosen.push_back(readPointer(x, y));
  chosenItems.push_back(item.id);
  chosenFrom = windowRect(pullDown);
  // A non-zero result; keepTitleHighlighted's zero is what leaves the title highlighted.
  return 1;
}

std::uint16_t keepTitleHighlighted(Window&, ClickArea& item) {
  chosenItems.push_back(item.id);
  return 0;
}

TEST(MenuItems, AddingMeasuresTheWholeTextAndKeepsFortyCharacters) {
  clearMenus();
  selectFont(BoldFont);
  // The menu is created with its own font while another font is current. Its textWidth must be
  // measured in that menu font, as the check made after selectFont(BlackletterFont) shows.
  Menu& menu = createMenu(BlackletterFont);
  const std::string longText(50, 'W');
  addMenuItem(menu, "  Short", true, nullptr);
  addMenuItem(menu, "--", false, nullptr);
  // Fifty characters: the stored text is cut to 40, but textWidth is measured over all 50.
  MenuItem& item = addMenuItem(menu, longText, false, recordChoice);
  addMenuItem(menu, "-", false, nullptr);

  EXPECT_EQ(menu.itemCount, 4);
  // margin follows the last separator added: "-" after "--" leaves 1.
  EXPECT_EQ(menu.margin, 1);  // the last separator added
  EXPECT_EQ(item.text, std::string(40, 'W'));
  // Disabled items get colour 7 and enabled ones colour 0.
  EXPECT_EQ(item.colour, 7);
  EXPECT_EQ(item.handler, recordChoice);
  selectFont(BlackletterFont);
  EXPECT_EQ(menu.textWidth, textWidthBitmap(longText));
  EXPECT_NE(menu.textWidth, 0);
  clearMenus();
}

TEST(MenuItems, NumbersCountFromOneAndMissingItemsAreIgnored) {
  clearMenus();
  Menu& first = createMenu(BlackletterFont);
  Menu& second = createMenu(BlackletterFont);
  addMenuItem(first, "  One", true, nullptr);
  addMenuItem(second, "  Two", true, nullptr);
  MenuItem& three = addMenuItem(second, "  Three", true, nullptr);

  EXPECT_EQ(findMenu(2), &second);
  // Menu and item numbers count from 1, and (0, 0) gives the first item of the first menu.
  EXPECT_EQ(findMenuItem(0, 0), first.firstItem.get());
  EXPECT_EQ(findMenuItem(2, 2), &three);
  // Menu 2 has only two items and there is no menu 3, so both lookups give nullptr.
  EXPECT_EQ(findMenuItem(2, 3), nullptr);
  EXPECT_EQ(findMenuItem(3, 1), nullptr);

  setMenuItemCheck(2, 2, true);
  // Checking replaces the text's first character with 0x1E, and unchecking puts a space back.
  EXPECT_EQ(three.text, "\x1E Three");
  setMenuItemCheck(2, 2, false);
  EXPECT_EQ(three.text, "  Three");
  setMenuItemEnabled(2, 2, false);
  EXPECT_FALSE(three.enabled);
  EXPECT_EQ(three.colour, 7);
  setMenuItemEnabled(2, 2, true);
  EXPECT_EQ(three.colour, 0);
  // Out-of-range numbers must be ignored without touching any item.
  setMenuItemCheck(5, 1, true);
  setMenuItemEnabled(1, 9, false);
  clearMenus();
}

// A bar with two titles over a cyan desktop. Menu 1: an item, a separator, a disabled item and
// another item; menu 2: an item and one whose handler keeps the title highlighted.
class MenuBar : public UiTest {
 protected:
  MenuBar() {
    chosenItems.clear();
    buttonsWhenChosen.clear();
    fillRect({0, 0, 639, 349}, 3);
    selectFont(BlackletterFont);
    game = &createMenu(BlackletterFont);
    addMenuItem(*game, "  New hand", true, recordChoice);
    addMenuItem(*game, "--", false, nullptr);
    addMenuItem(*game, "  Deal again", false, recordChoice);
    addMenuItem(*game, "  Quit", true, recordChoice);
    options = &createMenu(BlackletterFont);
    addMenuItem(*options, "  Sound On", true, recordChoice);
    addMenuItem(*options, "  Keep the title", true, keepTitleHighlighted);
    bar = &drawMenuBar(0, 0, 639);
    gameTitle = &addMenuTitle(" Game  ", *game);
    optionsTitle = &addMenuTitle(" Options  ", *options);
    resting = pageBytes(0);
    // Ends screen.run when the queued script runs out, which is how the endless loop in
    // runMainLoop returns.
    screen.onScriptEnd(ScriptEnd::Return);
  }

  static int middleX(const ClickArea& a) { return (a.x1 + a.x2) / 2; }
  // The middle of item n of the open pull-down whose corner is (x1, y1).
  static int itemY(int y1, int n) { return y1 + 8 + 14 * (n - 1); }
  [[nodiscard]] bool titleInverted(const ClickArea& title) const {
    // A title counts as inverted when its pixel at (x1, 1) is black, 0, instead of the bar's
    // white.
    return pixelAt(title.x1, 1) == 0;
  }
  // An open pull-down is the top window whenever the top window is not the bar itself.
  [[nodiscard]] Window* openPullDown() const { return topWindow() != bar ? topWindow() : nullptr; }
  void runMainLoop() {
    screen.run([] {
      for (;;) {
        eventStep();
      }
    });
  }

  Menu* game = nullptr;
  Menu* options = nullptr;
  Window* bar = nullptr;
  ClickArea* gameTitle = nullptr;
  ClickArea* optionsTitle = nullptr;
  PageBytes resting;
};

TEST_F(MenuBar, TitlesFollowEachOtherFromTheLeft) {
  // Titles start at x 16, and each next one starts one pixel after the previous title's x2. Titles
  // span rows 1 to 15, and the bar ends at row 16 with a black underline.
  EXPECT_EQ(gameTitle->x1, 16);
  EXPECT_EQ(gameTitle->x2, 16 + textWidthBitmap(" Game  "));
  EXPECT_EQ(optionsTitle->x1, gameTitle->x2 + 1);
  EXPECT_EQ(gameTitle->y1, 1);
  EXPECT_EQ(gameTitle->y2, 15);
  EXPECT_TRUE(gameTitle->onHover);
  EXPECT_EQ(gameTitle->data, game);
  EXPECT_EQ(windowRect(*bar).y2, 16);
  EXPECT_EQ(pixelAt(300, 16), 0);  // the underline
  EXPECT_EQ(pixelAt(300, 15), 15);
}

TEST_F(MenuBar, RestingOnATitleOpensItsMenuAndSlidingAlongTheBarSwitches) {
  Rect firstMenu{};
  bool firstInverted = false;
  Rect secondMenu{};
  bool firstRestored = false;
  bool secondInverted = false;
  bool openOverDesktop = false;
  screen.after(Rest).move(middleX(*gameTitle), 8);
  screen.after(Rest).call([&] {
    ASSERT_NE(openPullDown(), nullptr);
    firstMenu = windowRect(*openPullDown());
    firstInverted = titleInverted(*gameTitle);
    EXPECT_EQ(openPullDown()->owner, bar);
  });
  screen.after(Rest).move(middleX(*optionsTitle), 8);
  screen.after(Rest).call([&] {
    ASSERT_NE(openPullDown(), nullptr);
    secondMenu = windowRect(*openPullDown());
    firstRestored = !titleInverted(*gameTitle);
    secondInverted = titleInverted(*optionsTitle);
  });
  screen.after(Rest).move(400, 300);
  // Moving off onto the desktop must not close the pull-down; only the later press does.
  screen.after(Rest).call([&] { openOverDesktop = openPullDown() != nullptr; });
  screen.press().release();
  runMainLoop();

  selectFont(BlackletterFont);
  // The game menu's width is its textWidth, plus twice the width of '-' times its margin (2, from
  // "--"), plus 2. Its height is four 14-pixel rows plus 2, 58.
  const int width = game->textWidth + 2 * glyphWidth('-') * 2 + 2;
  // The pull-down opens just below the bar, two pixels left of its title.
  EXPECT_EQ(firstMenu.x1, gameTitle->x1 - 2);
  EXPECT_EQ(firstMenu.y1, 16);
  EXPECT_EQ(firstMenu.x2 - firstMenu.x1, width);
  EXPECT_EQ(firstMenu.y2 - firstMenu.y1, 14 * 4 + 2);
  EXPECT_TRUE(firstInverted);
  EXPECT_EQ(secondMenu.x1, optionsTitle->x1 - 2);
  EXPECT_TRUE(firstRestored);
  EXPECT_TRUE(secondInverted);
  EXPECT_TRUE(openOverDesktop);
  EXPECT_EQ(topWindow(), bar);
  EXPECT_EQ(pageBytes(0), resting);
  EXPECT_TRUE(chosenItems.empty());
}

TEST_F(MenuBar, TheChosenItemsHandlerRunsOnlyAfterTheRelease) {
  bool waitingForRelease = false;
  bool titleStillInverted = false;
  const int x = middleX(*gameTitle);
  screen.after(Rest).move(x, 8);
  screen.after(Rest).move(x, itemY(16, 4));
  screen.after(Rest).press();
  screen.after(Rest).call([&] {
    // After the press the pull-down is already closed, but nothing is chosen yet and the title
    // stays inverted until the release.
    waitingForRelease = chosenItems.empty() && openPullDown() == nullptr;
    titleStillInverted = titleInverted(*gameTitle);
  });
  screen.after(Rest).release().move(400, 300);
  runMainLoop();

  EXPECT_TRUE(waitingForRelease);
  EXPECT_TRUE(titleStillInverted);
  EXPECT_EQ(chosenItems, std::vector<std::uint16_t>{4});
  // The handler sees no button held, so it ran after the release. chosenFrom still holds the
  // closed pull-down's rectangle.
  EXPECT_EQ(buttonsWhenChosen, std::vector<std::uint16_t>{NoButton});
  EXPECT_EQ(chosenFrom.x1, gameTitle->x1 - 2);
  EXPECT_EQ(chosenFrom.y1, 16);
  EXPECT_EQ(pageBytes(0), resting);
}

TEST_F(MenuBar, NothingOfAPointerTheProgramDrawsStaysBehind) {
  pointer().softPointerAlways = true;
  showPointer();
  const int x = middleX(*gameTitle);
  screen.after(Rest).move(x, 8);
  screen.after(Rest).move(x, itemY(16, 1));
  screen.after(Rest).move(x + 3, itemY(16, 4));
  screen.after(Rest).press(MouseButton::Right);
  // Right-drags the pull-down by (57, 30), so item 1 of the moved menu is at itemY(16, 1) + 30 =
  // 54.
  screen.after(Rest).move(x + 60, itemY(16, 4) + 30);
  screen.after(Rest).release(MouseButton::Right);
  screen.after(Rest).move(x + 60, itemY(16, 1) + 30);
  screen.after(Rest).press().release();
  screen.after(Rest).move(400, 300);
  runMainLoop();
  hidePointer();

  EXPECT_EQ(chosenItems, std::vector<std::uint16_t>{1});
  // Even with the software pointer always drawn, the screen after hiding the pointer equals the
  // resting bytes.
  EXPECT_EQ(pageBytes(0), resting);
}

TEST_F(MenuBar, APressOutsideTheEnabledItemsClosesTheMenuWithoutAction) {
  // The table, opened after the bar, is the top window and must still be the top window after each
  // closed menu.
  Window& table = openWindow(300, 150, 500, 300);
  fillRect({300, 150, 500, 300}, 2);
  resting = pageBytes(0);
  struct Case {
    const char* what;
    int x, y;
  };
  // Each case opens the game menu by resting on its title, then presses where there is no enabled
  // item. These are the separator row, the disabled row, the bar right of the titles, the desktop
  // and inside the table.
  const std::vector<Case> cases = {
      {"separator", middleX(*gameTitle), itemY(16, 2)},
      {"disabled item", middleX(*gameTitle), itemY(16, 3)},
      {"bar outside the titles", 600, 8},
      {"desktop", 200, 300},
      {"another window", 400, 200},
  };
  for (const Case& c : cases) {
    screen.after(Rest).move(middleX(*gameTitle), 8);
    screen.after(Rest).move(c.x, c.y);
    screen.after(Rest).press();
    screen.after(Rest).release();
    // An empty call adds one more Rest to the script after the release, before the run ends.
    screen.after(Rest).call([] {});
    runMainLoop();
    EXPECT_EQ(topWindow(), &table) << c.what;
    EXPECT_EQ(pageBytes(0), resting) << c.what;
  }
  EXPECT_TRUE(chosenItems.empty());
}

TEST_F(MenuBar, PressingOnTheOpenMenusOwnTitleKeepsItOpen) {
  bool open = false;
  screen.after(Rest).move(middleX(*gameTitle), 8);
  screen.after(Rest).press();
  screen.after(Rest).release();
  // Pressing and releasing on the open menu's own title must leave its pull-down open.
  screen.after(Rest).call([&] { open = openPullDown() != nullptr; });
  runMainLoop();

  EXPECT_TRUE(open);
}

TEST_F(MenuBar, AHandlerThatReturnsZeroLeavesTheTitleHighlighted) {
  const int x = middleX(*optionsTitle);
  screen.after(Rest).move(x, 8);
  screen.after(Rest).move(x, itemY(16, 2));
  screen.after(Rest).press().release();
  screen.after(Rest).move(400, 300);
  runMainLoop();

  // keepTitleHighlighted returns 0: the pull-down closes and the bar is on top again, but the
  // options title stays inverted.
  EXPECT_EQ(chosenItems, std::vector<std::uint16_t>{2});
  EXPECT_EQ(topWindow(), bar);
  EXPECT_TRUE(titleInverted(*optionsTitle));
}

TEST_F(MenuBar, TheRightButtonDragsAnOpenMenuAndTrackingGoesOn) {
  Rect moved{};
  const int x = middleX(*gameTitle);
  screen.after(Rest).move(x, 8);
  screen.after(Rest).move(x, itemY(16, 1));
  screen.after(Rest).press(MouseButton::Right);
  screen.after(Rest).move(x + 100, itemY(16, 1) + 40);
  screen.after(Rest).release(MouseButton::Right);
  screen.after(Rest).call([&] {
    ASSERT_NE(openPullDown(), nullptr);
    moved = windowRect(*openPullDown());
  });
  screen.after(Rest).move(x + 100, itemY(56, 4));
  screen.after(Rest).press().release();
  screen.after(Rest).move(600, 300);
  runMainLoop();

  // Dragged by (100, 40): x1 moves 100 right of its start and y1 goes from 16 to 56, so item 4 is
  // then found at itemY(56, 4).
  EXPECT_EQ(moved.x1, gameTitle->x1 - 2 + 100);
  EXPECT_EQ(moved.y1, 56);
  EXPECT_EQ(chosenItems, std::vector<std::uint16_t>{4});
  EXPECT_EQ(chosenFrom.x1, moved.x1);
  EXPECT_EQ(pageBytes(0), resting);
}

TEST_F(MenuBar, TheOpenMenuShowsItsItemsSeparatorsAndHighlight) {
  setMenuItemCheck(1, 1, true);
  const int x = middleX(*gameTitle);
  std::vector<int> itemOne, separator, disabled, quit;
  auto row = [](int y, int x1, int x2) {
    std::vector<int> pixels;
    for (int px = x1; px <= x2; ++px) {
      pixels.push_back(pixelAt(px, y));
    }
    return pixels;
  };
  Rect box{};
  screen.after(Rest).move(x, 8);
  screen.after(Rest).move(x, itemY(16, 1));
  screen.after(Rest).call([&] {
    box = windowRect(*openPullDown());
    // Item n covers 13 rows from y1 + 2 + 14 * (n - 1), sampled between x1 + 2 and x2 - 2 to skip
    // the outline. The separator row is taken 6 rows into item 2, at y1 + 22.
    for (int y = box.y1 + 2; y < box.y1 + 15; ++y) {
      const auto r = row(y, box.x1 + 2, box.x2 - 2);
      itemOne.insert(itemOne.end(), r.begin(), r.end());
    }
    separator = row(box.y1 + 2 + 14 + 6, box.x1 + 2, box.x2 - 2);
    for (int y = box.y1 + 30; y < box.y1 + 43; ++y) {
      const auto r = row(y, box.x1 + 2, box.x2 - 2);
      disabled.insert(disabled.end(), r.begin(), r.end());
    }
    for (int y = box.y1 + 44; y < box.y1 + 57; ++y) {
      const auto r = row(y, box.x1 + 2, box.x2 - 2);
      quit.insert(quit.end(), r.begin(), r.end());
    }
  });
  runMainLoop();

  auto count = [](const std::vector<int>& pixels, int colour) {
    return std::count(pixels.begin(), pixels.end(), colour);
  };
  // The highlighted item: white text on black.
  EXPECT_GT(count(itemOne, 0), count(itemOne, 15));
  EXPECT_GT(count(itemOne, 15), 0);
  // A dotted grey line: about every other pixel.
  const auto dots = static_cast<double>(count(separator, 7));
  EXPECT_NEAR(dots / static_cast<double>(separator.size()), 0.5, 0.1);
  // Every separator pixel is either grey 7 or white 15.
  EXPECT_EQ(count(separator, 7) + count(separator, 15), static_cast<long>(separator.size()));
  // The disabled item in grey only, the enabled one in black only.
  EXPECT_GT(count(disabled, 7), 0);
  EXPECT_EQ(count(disabled, 0), 0);
  EXPECT_GT(count(quit, 0), 0);
  EXPECT_EQ(count(quit, 7), 0);
  EXPECT_EQ(pixelAt(box.x1, box.y1 + 5), 0);  // the outline
}

TEST_F(MenuBar, APullDownGoesWhereItFitsAndElseToTheScreensCorner) {
  Menu& tall = createMenu(BlackletterFont);
  for (int k = 0; k < 20; ++k) {
    addMenuItem(tall, "  Item", true, nullptr);
  }
  Menu& wide = createMenu(BlackletterFont);
  addMenuItem(wide, "  A rather wide item of this menu", true, nullptr);
  selectFont(BlackletterFont);
  const int wideWidth = textWidthBitmap("  A rather wide item of this menu") + 2;
  const int gameWidth = game->textWidth + 2 * glyphWidth('-') * game->margin + 2;
  struct Case {
    const char* what;
    int barY, titleX;
    Menu* menu;
    int expectedX, expectedY;
  };
  // The game pull-down is 58 high. Below the bar its x is the title's x1 - 2 and its y is 16;
  // where that runs past the right edge it ends at title x2 + 2 instead, giving 600 + 30 + 2 -
  // wideWidth. With the bar at 332 it cannot fit below (348 + 58 > 349), so it ends one row above
  // the title's top 333. The 20-item menu, 282 high, fits neither below nor above a bar at 150 and
  // goes to (0, 0).
  const std::vector<Case> cases = {
      {"below, left edges aligned", 0, 100, game, 98, 16},
      {"below, right edges aligned", 0, 600, &wide, 600 + 30 + 2 - wideWidth, 16},
      {"above, right edges aligned", 332, 100, game, 100 + 30 + 2 - gameWidth, 333 - 1 - 58},
      {"above, left edges aligned", 332, 10, game, 8, 333 - 1 - 58},
      {"nowhere", 150, 100, &tall, 0, 0},
  };
  for (const Case& c : cases) {
    (void)setWindowStackAside();
    Window& testBar = drawMenuBar(0, c.barY, 639);
    ClickArea& title =
        addClickArea(testBar, c.titleX, 1, c.titleX + 30, 15, true, openMenuHandler, true);
    title.data = c.menu;
    // Placement 1 tries below with left edges aligned first, as the first case shows.
    title.placement = 1;
    Rect placed{};
    // placed is read one Rest after openMenuHandler starts, while the pull-down it opened is the
    // top window.
    screen.after(Rest).call([&] { placed = windowRect(*topWindow()); });
    screen.run([&] { openMenuHandler(testBar, title); });
    EXPECT_EQ(placed.x1, c.expectedX) << c.what;
    EXPECT_EQ(placed.y1, c.expectedY) << c.what;
  }
}

// A pull-down fits when it reaches an edge of the screen, not past it: each edge at the limit,
// one pixel short of it and one pixel past it, where the next side in turn takes it.
TEST_F(MenuBar, APullDownFitsRightUpToEachEdgeOfTheScreen) {
  Menu& wide = createMenu(BlackletterFont);
  addMenuItem(wide, "  A rather wide item of this menu", true, nullptr);
  Menu& narrow = createMenu(BlackletterFont);
  addMenuItem(narrow, "A", true, nullptr);
  selectFont(BlackletterFont);
  const int wideWidth = textWidthBitmap("  A rather wide item of this menu") + 2;
  const int narrowWidth = textWidthBitmap("A") + 2;
  const int gameWidth = game->textWidth + 2 * glyphWidth('-') * game->margin + 2;
  constexpr int GameHeight = 14 * 4 + 2;
  constexpr int NarrowHeight = 14 + 2;
  // Placement 3 tries above with left edges aligned first. With the bar at 17, the 16-high narrow
  // menu goes to 17 - 16 = 1; with the bar at 15 it would start at -1, so it goes below with right
  // edges aligned, at 15 + 16.
  constexpr std::uint8_t BelowLeft = 1;
  constexpr std::uint8_t AboveLeft = 3;
  struct Case {
    const char* what;
    std::uint8_t placement;
    int barY, titleX;  // the title spans titleX..titleX + 30
    Menu* menu;
    int expectedX, expectedY;
  };
  // A pull-down of width w and height h fits when x1 >= 0, y1 >= 0, x1 + w <= 639 and y1 + h <=
  // 349. With the bar at 275 the game menu spans 291 + 58 = 349 and fits; at 276 it would reach
  // 350, so it moves above to 276 - 58 with right edges aligned. Likewise, a title at x 1 would
  // put the narrow menu at -1, so it goes below with right edges aligned, at 1 + 30 + 2 -
  // narrowWidth.
  const std::vector<Case> cases = {
      {"right edge, one short", BelowLeft, 0, 640 - wideWidth, &wide, 638 - wideWidth, 16},
      {"right edge, touching", BelowLeft, 0, 641 - wideWidth, &wide, 639 - wideWidth, 16},
      {"right edge, one past", BelowLeft, 0, 642 - wideWidth, &wide, 674 - 2 * wideWidth, 16},
      {"bottom edge, one short", BelowLeft, 274, 100, game, 98, 290},
      {"bottom edge, touching", BelowLeft, 275, 100, game, 98, 349 - GameHeight},
      {"bottom edge, one past", BelowLeft, 276, 100, game, 132 - gameWidth, 276 - GameHeight},
      {"left edge, one short", BelowLeft, 0, 3, &narrow, 1, 16},
      {"left edge, touching", BelowLeft, 0, 2, &narrow, 0, 16},
      {"left edge, one past", BelowLeft, 0, 1, &narrow, 33 - narrowWidth, 16},
      {"top edge, one short", AboveLeft, NarrowHeight + 1, 100, &narrow, 98, 1},
      {"top edge, touching", AboveLeft, NarrowHeight, 100, &narrow, 98, 0},
      {"top edge, one past", AboveLeft, NarrowHeight - 1, 100, &narrow, 132 - narrowWidth,
       NarrowHeight - 1 + 16},
  };
  for (const Case& c : cases) {
    (void)setWindowStackAside();
    Window& testBar = drawMenuBar(0, c.barY, 639);
    ClickArea& title =
        addClickArea(testBar, c.titleX, 1, c.titleX + 30, 15, true, openMenuHandler, true);
    title.data = c.menu;
    title.placement = c.placement;
    Rect placed{};
    screen.after(Rest).call([&] { placed = windowRect(*topWindow()); });
    screen.run([&] { openMenuHandler(testBar, title); });
    EXPECT_EQ(placed.x1, c.expectedX) << c.what;
    EXPECT_EQ(placed.y1, c.expectedY) << c.what;
  }
}

}  // namespace
}  // namespace tolva

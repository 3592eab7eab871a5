// The name dialog: which keys it takes, how it shows the name, and where the name shows after OK.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game_test_support.h"
#include "ui/menus.h"

namespace tolva {
namespace {

constexpr Rect DialogRect = {160, 80, 500, 205};
constexpr int RefusalHz = 4000;

// A key for the key buffer: a character, or an extended key's code.
struct Key {
  char character = 0;
  std::uint8_t extended = 0;
};

class NameEntryTest : public GameTest {
 protected:
  // Chooses the menu item and waits for the dialog.
  void openNameDialog() {
    chooseMenuItem(GameMenu, 4);
    waitFor([] {
      const Window* top = topWindow();
      return top != nullptr && top->x1 == DialogRect.x1 && top->y1 == DialogRect.y1;
    });
  }

  // Types the keys 100 ms apart, so that the dialog takes each one, refusal tone included,
  // before the next comes, and the last before the script goes on.
  void type(const std::vector<Key>& keys) {
    act([this, keys] {
      for (const Key& k : keys) {
        screen.after(100);
        if (k.extended != 0) {
          screen.extendedKey(k.extended);
        } else {
          screen.key(k.character);
        }
      }
      screen.after(100).call([] {});
    });
  }

  void typeBackspaces(int count) {
    type(std::vector<Key>(static_cast<std::size_t>(count), {'\b'}));
  }

  void clickOk() {
    act([this] { screen.move(457, 186).press().release(); });
  }
};

int refusals(const std::vector<Tone>& tones, std::size_t first) {
  int count = 0;
  for (std::size_t i = first; i < tones.size(); ++i) {
    count += tones[i].hertz == RefusalHz && tones[i].lengthMs == 50 ? 1 : 0;
  }
  return count;
}

// Each refused key sounds one short tone; Enter never closes the dialog.
TEST_F(NameEntryTest, TakesLettersAndTheFullStopAndRefusesEveryOtherKey) {
  startGame(1);
  openNameDialog();
  std::size_t tonesAtOpen = 0;
  act([&] { tonesAtOpen = screen.tones().size(); });
  typeBackspaces(6);  // PCUSER goes letter by letter
  type({
      {'\b'},
      {'\r'},  // refused: nothing left, and an empty name
      {'r'},
      {'a'},
      {'c'},
      {'e'},  // taken as capitals
      {'1'},
      {' '},
      {0, KeyF1},
      {'\x01'},                   // refused: digit, blank, function key, control
      {static_cast<char>(0xE9)},  // refused: not ASCII
      {'.'},
      {'R'},
      {'x'},   // the seventh letter fills the last box
      {'y'},   // refused: no eighth box
      {'\r'},  // a name stands: nothing happens
  });
  std::array<int, 4> dialogAfterKeys{};
  int refused = 0;
  act([&] {
    const Window& top = *topWindow();
    dialogAfterKeys = {top.x1, top.y1, top.x2, top.y2};
    refused = refusals(screen.tones(), tonesAtOpen);
  });
  clickOk();
  ASSERT_TRUE(runProgram().scriptEnded);

  EXPECT_EQ(dialogAfterKeys,
            (std::array<int, 4>{DialogRect.x1, DialogRect.y1, DialogRect.x2, DialogRect.y2}));
  EXPECT_EQ(refused, 8);
  EXPECT_EQ(currentGame().userSeat.name, "RACE.RX");
  EXPECT_EQ(topWindow(), tableWindows().user.cardWindow[7]);
  EXPECT_TRUE(showsText({199, 150, 244, 158}, 203, 151, LeftText, TinyFont, "RACE.RX", 0));
  EXPECT_EQ(findMenuItem(GameMenu, 4)->text, "Enter PCUSER Player Name");
}

// The key buffer is emptied when the item is chosen: a key typed before is dropped, and keys
// typed at once, while the dialog is still opening, count.
TEST_F(NameEntryTest, KeysTypedWhileTheDialogOpensCount) {
  startGame(1);
  act([this] { screen.key('z'); });
  act([this] {
    int x = 0;
    int y = 0;
    areaCentre(baseWindow(), GameMenu, x, y);
    screen.move(x, y);
  });
  act([this] {
    int x = 0;
    int y = 0;
    areaCentre(*topWindow(), 4, x, y);
    // The opening takes 13 pauses of 18 ms; the keys come 20 ms apart from the click on, and the
    // script goes on once the dialog has had time to take them.
    screen.move(x, y).press().release();
    screen.after(20).key('\b').after(20).key('\b').after(20).key('a');
    screen.after(400).call([] {});
  });
  bool dialogOpenAfterKeys = false;
  act([&] {
    const Window* top = topWindow();
    dialogOpenAfterKeys = top != nullptr && top->x1 == DialogRect.x1 && top->y1 == DialogRect.y1;
  });
  clickOk();
  ASSERT_TRUE(runProgram().scriptEnded);

  EXPECT_TRUE(dialogOpenAfterKeys);
  EXPECT_EQ(currentGame().userSeat.name, "PCUSA");
}

// Letters stand one to a box; Backspace leaves the last box as blank as it was.
TEST_F(NameEntryTest, ShowsOneLetterPerBoxAndBackspaceClearsTheLast) {
  startGame(1);
  openNameDialog();
  typeBackspaces(1);  // PCUSE
  std::array<bool, 7> inked{};
  bool sixthBoxClear = true;
  act([&] {
    for (std::size_t k = 0; k < inked.size(); ++k) {
      const int cx = 200 + 42 * static_cast<int>(k);
      for (int y = 112; y <= 147; ++y) {
        for (int x = cx - 17; x <= cx + 15; ++x) {
          const bool ink = pixelAt(x, y) == 0;
          inked[k] = inked[k] || ink;
          if (k == 5) {
            sixthBoxClear = sixthBoxClear && !ink;
          }
        }
      }
    }
  });
  clickOk();
  ASSERT_TRUE(runProgram().scriptEnded);

  EXPECT_EQ(inked, (std::array<bool, 7>{true, true, true, true, true, false, false}));
  EXPECT_TRUE(sixthBoxClear);
  EXPECT_EQ(currentGame().userSeat.name, "PCUSE");
}

// Letters follow the dialog when the user has dragged it aside, and nothing is written where it
// stood before.
TEST_F(NameEntryTest, LettersGoIntoTheBoxesOfADraggedDialog) {
  startGame(1);
  openNameDialog();
  // The drag takes hold of the dialog before the pointer moves on.
  act([this] {
    screen.move(330, 95)
        .press(MouseButton::Right)
        .after(50)
        .move(280, 175)
        .after(50)
        .release(MouseButton::Right);
  });
  std::vector<int> oldPlaceBefore;
  const auto oldSeventhBox = [] {
    std::vector<int> pixels;
    for (int y = 112; y <= 147; ++y) {
      for (int x = 200 + 42 * 6 - 17; x <= 200 + 42 * 6 + 15; ++x) {
        pixels.push_back(pixelAt(x, y));
      }
    }
    return pixels;
  };
  int dx = 0;
  int dy = 0;
  act([&] {
    dx = topWindow()->x1 - DialogRect.x1;
    dy = topWindow()->y1 - DialogRect.y1;
    oldPlaceBefore = oldSeventhBox();
  });
  type({{'q'}});
  std::vector<int> oldPlaceAfter;
  bool inkInMovedBox = false;
  act([&] {
    oldPlaceAfter = oldSeventhBox();
    for (int y = 112 + dy; y <= 147 + dy; ++y) {
      for (int x = 200 + 42 * 6 - 17 + dx; x <= 200 + 42 * 6 + 15 + dx; ++x) {
        inkInMovedBox = inkInMovedBox || pixelAt(x, y) == 0;
      }
    }
    screen.move(457 + dx, 186 + dy).press().release();
  });
  ASSERT_TRUE(runProgram().scriptEnded);

  EXPECT_EQ(dx, -50);
  EXPECT_EQ(dy, 80);
  EXPECT_TRUE(inkInMovedBox);
  EXPECT_EQ(oldPlaceAfter, oldPlaceBefore);
  EXPECT_EQ(currentGame().userSeat.name, "PCUSERQ");
}

// Before the first game the name only changes; the table and the score sheet then show it empty.
TEST_F(NameEntryTest, AnEmptyNameTakenBeforeTheFirstGameShowsEmptyOnTheTableAndTheSheet) {
  const auto nameLinePlace = [] {
    std::vector<int> pixels;
    for (int y = 149; y <= 162; ++y) {
      for (int x = 198; x <= 298; ++x) {
        pixels.push_back(pixelAt(x, y));
      }
    }
    return pixels;
  };
  std::vector<int> desktopBefore;
  std::vector<int> desktopAfter;
  act([&] { desktopBefore = nameLinePlace(); });
  openNameDialog();
  typeBackspaces(6);
  clickOk();
  act([&] { desktopAfter = nameLinePlace(); });
  bool tableLineEmpty = false;
  startGame(7);
  act([&] {
    tableLineEmpty = showsText({199, 150, 244, 158}, 203, 151, LeftText, TinyFont, "", 0);
  });
  playHandOut();
  ASSERT_TRUE(runProgram().scriptEnded);

  EXPECT_EQ(desktopAfter, desktopBefore);
  EXPECT_TRUE(tableLineEmpty);
  EXPECT_EQ(currentGame().userSeat.name, "");
  ASSERT_TRUE(scoreSheetShown());
  EXPECT_TRUE(showsText({232, 124, 298, 135}, 294, 124, RightText, BoldFont, "", 0));
  EXPECT_TRUE(showsText({302, 124, 368, 135}, 364, 124, RightText, BoldFont, "HAL2001", 0));
}

}  // namespace
}  // namespace tolva

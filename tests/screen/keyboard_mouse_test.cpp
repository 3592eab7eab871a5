/*
 * Checks the keypad mouse: keyboardMouseHandler, installed as the keyboard hook, turns keypad keys
 * into pointer buttons and steps. Keypad 7 and 9 press buttons 1 and 2 while held, and 1 and 3
 * latch those buttons until 7 or 9 is released. The arrows move the pointer 12 across or 8 down,
 * or 2 and 1 with shift, kept within 0..639 and 0..349. The fixture swaps the hook in and restores
 * the previous one afterwards, and resets the pointer with no mouse present. A Headless member
 * supplies the scripted mouse and keypad events.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/headless.h"
#include "platform/platform.h"
#include "screen/pointer.h"

namespace tolva {
namespace {

class KeyboardMouseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Cleared before the reset so each test starts without a mouse. The reset pointer sits at
    // (320, 175), the start that later tests measure from.
    pointer().mousePresent = false;
    resetPointer();
    previousHook_ = installKeyboardHook(keyboardMouseHandler);
  }
  void TearDown() override {
    installKeyboardHook(previousHook_);
    resetPointer();
  }

  static void press(std::uint8_t code, bool shift = false) { keyboardMouseHandler(code, shift); }
  // A release is the same code with the KeyReleased bit set.
  static void release(std::uint8_t code) { keyboardMouseHandler(code | KeyReleased, false); }
  // The button bits that readPointer reports, with the position discarded: 1 for keypad 7 or the
  // left mouse button, 2 for keypad 9.
  static std::uint16_t buttons() {
    int x = 0;
    int y = 0;
    return readPointer(x, y);
  }

  Headless screen_;
  KeyboardHook previousHook_ = nullptr;
};

TEST_F(KeyboardMouseTest, SevenAndNineAreButtonsWhileHeld) {
  press(KeypadHome);
  EXPECT_EQ(buttons(), 1);
  press(KeypadPgUp);
  EXPECT_EQ(buttons(), 3);
  release(KeypadHome);
  EXPECT_EQ(buttons(), 2);
  release(KeypadPgUp);
  EXPECT_EQ(buttons(), 0);
}

TEST_F(KeyboardMouseTest, OneAndThreeHoldTheButtonUntilSevenOrNineIsReleased) {
  press(KeypadEnd);
  release(KeypadEnd);
  EXPECT_EQ(buttons(), 1);
  press(KeypadHome);
  // The latched button 1 stays set while 7 is held, and it clears only when 7 is released.
  EXPECT_EQ(buttons(), 1);
  release(KeypadHome);
  EXPECT_EQ(buttons(), 0);

  press(KeypadPgDn);
  release(KeypadPgDn);
  EXPECT_EQ(buttons(), 2);
  press(KeypadPgUp);
  release(KeypadPgUp);
  EXPECT_EQ(buttons(), 0);
}

struct StepCase {
  int x, y;
  std::uint8_t code;
  bool shift;
  int expectedX, expectedY;
};

// Right_from_320_175, ShiftDown_from_639_349, ...
std::string stepName(const StepCase& step) {
  const char* key = step.code == KeypadRight  ? "Right"
                    : step.code == KeypadLeft ? "Left"
                    : step.code == KeypadUp   ? "Up"
                                              : "Down";
  return std::string(step.shift ? "Shift" : "") + key + "_from_" + std::to_string(step.x) + "_" +
         std::to_string(step.y);
}

class KeyboardMouseStepTest : public KeyboardMouseTest,
                              public ::testing::WithParamInterface<StepCase> {};

TEST_P(KeyboardMouseStepTest, MovesByItsStepAndStopsAtTheEdges) {
  const StepCase& step = GetParam();
  pointer().pointerX = step.x;
  pointer().pointerY = step.y;
  press(step.code, step.shift);
  release(step.code);
  EXPECT_EQ(pointer().pointerX, step.expectedX);
  EXPECT_EQ(pointer().pointerY, step.expectedY);
}

// Each start is stepped once. From (5, 175), a step left by 12 clamps to 0, and from (635, 175), a
// step right by 12 clamps to 639.
INSTANTIATE_TEST_SUITE_P(Steps, KeyboardMouseStepTest,
                         ::testing::Values(StepCase{320, 175, KeypadRight, false, 332, 175},
                                           StepCase{320, 175, KeypadRight, true, 322, 175},
                                           StepCase{320, 175, KeypadLeft, false, 308, 175},
                                           StepCase{320, 175, KeypadLeft, true, 318, 175},
                                           StepCase{320, 175, KeypadUp, false, 320, 167},
                                           StepCase{320, 175, KeypadUp, true, 320, 174},
                                           StepCase{320, 175, KeypadDown, false, 320, 183},
                                           StepCase{320, 175, KeypadDown, true, 320, 176},
                                           StepCase{5, 175, KeypadLeft, false, 0, 175},
                                           StepCase{1, 175, KeypadLeft, true, 0, 175},
                                           StepCase{635, 175, KeypadRight, false, 639, 175},
                                           StepCase{320, 3, KeypadUp, false, 320, 0},
                                           StepCase{320, 345, KeypadDown, false, 320, 349},
                                           StepCase{0, 0, KeypadUp, false, 0, 0},
                                           StepCase{639, 349, KeypadDown, true, 639, 349}),
                         [](const auto& info) { return stepName(info.param); });

TEST_F(KeyboardMouseTest, HeldKeyRepeatsUntilTheEdge) {
  // Forty presses with no release each step by 12. Since 320 + 40 x 12 = 800 would pass the edge,
  // x stops at 639. Two shifted presses from 600 then give 604.
  for (int repeat = 0; repeat < 40; ++repeat) {
    press(KeypadRight);
  }
  EXPECT_EQ(pointer().pointerX, 639);
  pointer().pointerX = 600;
  press(KeypadRight, true);
  press(KeypadRight, true);
  EXPECT_EQ(pointer().pointerX, 604);
}

TEST_F(KeyboardMouseTest, StepIsDroppedWhileThePointerIsBusy) {
  // A busy pointer ignores the step, leaving x at its reset value of 320.
  pointer().pointerBusy = true;
  press(KeypadRight);
  EXPECT_EQ(pointer().pointerX, 320);
  pointer().pointerBusy = false;
}

TEST_F(KeyboardMouseTest, MouseButtonClearsButtonsHeldThroughTheKeypad) {
  pointer().mousePresent = true;
  // Keypad 1 and 3 latch both buttons. The scripted left click must clear them; after that, only
  // the mouse's own button shows until its scripted release.
  press(KeypadEnd);
  press(KeypadPgDn);
  screen_.press(MouseButton::Left).release(MouseButton::Left);
  std::uint16_t held = buttons();
  // At most ten readings are taken for the click to be seen; keyButtons must be 0 after them.
  for (int poll = 0; poll < 10 && pointer().keyButtons != 0; ++poll) {
    held = buttons();
  }
  EXPECT_EQ(pointer().keyButtons, 0);
  EXPECT_EQ(held, 1);  // the mouse's button alone
  while (!screen_.scriptExhausted()) {
    held = buttons();
  }
  EXPECT_EQ(held, 0);
}

TEST_F(KeyboardMouseTest, KeypadMoveWithAMouseSetsTheMousePosition) {
  pointer().mousePresent = true;
  int x = 0;
  int y = 0;
  readPointer(x, y);
  press(KeypadDown);
  press(KeypadLeft);
  readPointer(x, y);
  // readPointer reports the mouse position, so the keypad steps, left 12 and down 8 from (320,
  // 175), must have moved the mouse too.
  EXPECT_EQ(x, 308);
  EXPECT_EQ(y, 183);
}

TEST_F(KeyboardMouseTest, OtherKeysReachTheKeyBuffer) {
  deliverKey('A');
  deliverKey('\r');
  deliverExtendedKey(KeyF1);
  deliverKeypadKey(KeypadUp, false);  // consumed by the keyboard mouse
  ASSERT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), 'A');
  EXPECT_EQ(ReadKey(), '\r');
  // F1 comes out as two reads, a '\0' followed by its code.
  EXPECT_EQ(ReadKey(), '\0');
  EXPECT_EQ(ReadKey(), static_cast<char>(KeyF1));
  EXPECT_FALSE(KeyPressed());
}

TEST_F(KeyboardMouseTest, WithoutTheHookKeypadKeysAreExtendedKeys) {
  installKeyboardHook(nullptr);
  deliverKeypadKey(KeypadUp, false);
  // The release adds nothing to the buffer, and the pointer stays at its reset y of 175.
  deliverKeypadKey(KeypadUp | KeyReleased, false);
  ASSERT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKey(), '\0');
  EXPECT_EQ(ReadKey(), static_cast<char>(KeypadUp));
  EXPECT_FALSE(KeyPressed());
  EXPECT_EQ(pointer().pointerY, 175);
}

TEST_F(KeyboardMouseTest, ScriptedKeypadKeysMoveThePointer) {
  screen_.keypadPress(KeypadRight).keypadRelease(KeypadRight).keypadPress(KeypadDown, true);
  int x = 0;
  int y = 0;
  while (!screen_.scriptExhausted()) {
    readPointer(x, y);
  }
  // One step right by 12 gives 332; one shifted step down by 1 gives 176.
  EXPECT_EQ(x, 332);
  EXPECT_EQ(y, 176);
}

}  // namespace
}  // namespace tolva

#pragma once
// The pointer: position and buttons from the mouse and, always, from the keyboard mouse (keypad
// arrows move it, keypad 7/9 and 1/3 are the buttons); drawn by the program on the visual page.

#include <array>
#include <cstdint>

namespace tolva {

// 16 screen-mask words then 16 cursor-mask words; bit 15 is a row's leftmost pixel.
using PointerShape = std::array<std::uint16_t, 32>;

struct PointerState {
  int pointerX = 320;
  int pointerY = 175;
  bool mousePresent = false;
  bool pointerVisible = false;
  bool softPointerAlways = false;
  bool keyboardMouseEnabled = true;
  std::uint16_t keyButtons = 0;
  bool pointerBusy = false;
};
extern PointerState pointer;

// The five shapes: 1 arrow, 2 hand with the index finger up, 3 hourglass, 4 diagonal cross,
// 5 check mark.
inline constexpr int PointerShapeCount = 5;
const PointerShape& pointerShape(int n);
// The shape the pointer is drawn with.
const PointerShape& currentPointerShape();

void showPointer();
void hidePointer();
void setPointerPosition(int x, int y);
// Fills x and y with the pointer position; returns the buttons (bit 0 left, bit 1 right) of the
// mouse and the keyboard mouse together.
std::uint16_t readPointer(int& x, int& y);
void setPointerShape(int n);
// The software pointer, on the page being shown; cut off at the right and bottom edges.
void drawSoftPointer(int x, int y);
void eraseSoftPointer();
void moveSoftPointer(int x, int y);
bool softPointerDrawn();

// Keyboard-mouse scan codes (press; release is the code with bit 7 set).
enum KeypadCode : std::uint8_t {
  KeypadHome = 0x47,  // 7: left button
  KeypadUp = 0x48,
  KeypadPgUp = 0x49,  // 9: right button
  KeypadLeft = 0x4B,
  KeypadRight = 0x4D,
  KeypadEnd = 0x4F,  // 1: hold left
  KeypadDown = 0x50,
  KeypadPgDn = 0x51,  // 3: hold right
};
inline constexpr std::uint8_t KeyReleased = 0x80;

// Fed by the platform with each press and release of the keypad keys (and the separate arrow and
// Home/PgUp/End/PgDn keys); `shift` tells whether a Shift key is down.
void keyboardMouseHandler(std::uint8_t scanCode, bool shift);
// One pointer step for an arrow key's scan code, clamped to the screen.
void movePointerByKey(std::uint8_t scanCode, bool shift);

// Puts the pointer back as the program starts it: hidden at (320, 175) with the arrow, no
// buttons held, nothing drawn.
void resetPointer();

}  // namespace tolva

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

void showPointer();
void hidePointer();
void setPointerPosition(int x, int y);
// Fills x and y with the pointer position; returns the buttons (bit 0 left, bit 1 right) of the
// mouse and the keyboard mouse together.
std::uint16_t readPointer(int& x, int& y);
void setPointerShape(int n);
void drawSoftPointer(int x, int y);
void eraseSoftPointer();
void moveSoftPointer(int x, int y);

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
// Fed by the platform with each press and release of the keypad keys (and the separate arrow and
// Home/PgUp/End/PgDn keys); `shift` tells whether a Shift key is down.
void keyboardMouseHandler(std::uint8_t scanCode, bool shift);

}  // namespace tolva

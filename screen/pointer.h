#pragma once
// The pointer: position and buttons from the mouse and, always, from the keyboard mouse (keypad
// arrows move it, keypad 7/9 and 1/3 are the buttons); drawn by the program on the visual page.

#include <array>
#include <cstdint>
#include <exception>

#include "screen/display_memory.h"

namespace tolva {

// 16 screen-mask words then 16 cursor-mask words; bit 15 is a row's leftmost pixel.
using PointerShape = std::array<std::uint16_t, 32>;

// The five shapes: 1 arrow, 2 hand with the index finger up, 3 hourglass, 4 diagonal cross,
// 5 check mark.
inline constexpr int PointerShapeCount = 5;
const PointerShape& pointerShape(int n);

inline constexpr int SoftPointerRows = 16;
inline constexpr int SoftPointerBytes = 3;  // 24 pixels from the byte that holds the pointer's x

// The pointer as the program draws it: its shape, and, while drawn, where and on which page, with
// the screen bytes (four planes) it covers.
struct SoftPointer {
  PointerShape shape = pointerShape(1);
  std::array<std::array<std::array<std::uint8_t, SoftPointerBytes>, SoftPointerRows>, PlaneCount>
      background{};
  int x = 0;
  int y = 0;
  int page = 0;
  bool drawn = false;
};

// The pointer's state: position, the mouse and keyboard mouse, visibility, the busy flag that
// keeps the keyboard mouse out of the main line's pointer work, and the software pointer.
struct PointerState {
  int pointerX = 320;
  int pointerY = 175;
  bool mousePresent = false;
  bool pointerVisible = false;
  bool softPointerAlways = false;
  bool keyboardMouseEnabled = true;
  std::uint16_t keyButtons = 0;
  bool pointerBusy = false;
  bool keypadHandlerBusy = false;
  SoftPointer soft;
};
// The one pointer of the program.
PointerState& pointer();
// The shape the pointer is drawn with.
const PointerShape& currentPointerShape();

void showPointer();
void hidePointer();

// Hides the pointer for the lifetime of the guard and shows it again after, so that the screen
// work in between leaves no pointer on the screen or in a saved image. When the program is
// ending (a fatal stop or Quit unwinds through the guard) the pointer stays hidden.
class PointerHidden {
 public:
  PointerHidden() : unwinding_(std::uncaught_exceptions()) { hidePointer(); }
  ~PointerHidden() {
    if (std::uncaught_exceptions() == unwinding_) {
      showPointer();
    }
  }
  PointerHidden(const PointerHidden&) = delete;
  PointerHidden& operator=(const PointerHidden&) = delete;

 private:
  int unwinding_;
};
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

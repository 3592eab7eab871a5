/*
 * Keeps the program's one pointer: readPointer merges the mouse's reading with the keyboard
 * mouse's buttons into a position and a button mask, and the keyboard handler moves the position
 * by arrow steps. When no mouse is present, or softPointerAlways is set, the pointer is drawn into
 * display memory. Each draw first saves the bytes under the pointer and each erase puts them back,
 * so a move is always erase then draw. The busy flag set by every picture-changing call makes the
 * keyboard handler drop its step rather than draw over half-done pointer work.
 */
#include "screen/pointer.h"

#include <algorithm>
#include <string_view>

#include "platform/platform.h"
#include "screen/display_memory.h"
#include "screen/graphics.h"

namespace tolva {

namespace {

// A shape drawn as 16 rows of 16 pixels: 'X' black, 'o' white, '.' the screen shows through.
using ShapeRows = std::array<std::string_view, 16>;

// The screen mask starts all ones and loses a bit for every 'X' or 'o', while 'o' also sets the
// cursor bit; for example the row "XoX" gives screen mask 0x1FFF and cursor mask 0x4000. Columns
// past a short row's end stay see-through.
constexpr PointerShape shapeFromRows(const ShapeRows& rows) {
  PointerShape shape{};
  for (std::size_t row = 0; row < rows.size(); ++row) {
    std::uint16_t screenMask = 0xFFFF;
    std::uint16_t cursorMask = 0;
    for (std::size_t column = 0; column < rows[row].size(); ++column) {
      const auto bit = static_cast<std::uint16_t>(0x8000U >> column);
      if (rows[row][column] != '.') {
        screenMask &= static_cast<std::uint16_t>(~bit);
      }
      if (rows[row][column] == 'o') {
        cursorMask |= bit;
      }
    }
    shape[row] = screenMask;
    shape[row + 16] = cursorMask;
  }
  return shape;
}

constexpr ShapeRows ArrowRows = {
    "XX..............", "XoX.............", "XooX............", "XoooX...........",
    "XooooX..........", "XoooooX.........", "XooooooX........", "XoooooooX.......",
    "XooooooooX......", "XoooooXXXXX.....", "XooXooX.........", "XoX.XooX........",
    "XX..XooX........", ".....XooX.......", ".....XooX.......", "......XXX.......",
};

constexpr ShapeRows HandRows = {
    "....XX..........", "...XooX.........", "...XooX.........", "...XooX.........",
    "...XooXXX.......", "...XooXooXXX....", "...XooXooXooXX..", ".XXXooXooXooXoX.",
    "XooXooooooooXoX.", "XoooooooooooooX.", ".XooooooooooooX.", "..XoooooooooooX.",
    "..XooooooooooX..", "...XoooooooooX..", "....XooooooooX..", "....XXXXXXXXXX..",
};

constexpr ShapeRows HourglassRows = {
    "XXXXXXXXXXXXX...", "XoooooooooooX...", "XXXXXXXXXXXXX...", ".XoooooooooX....",
    ".XoXXXXXXXoX....", "..XoXXXXXoX.....", "...XoXXXoX......", "....XoXoX.......",
    "....XoXoX.......", "...XooXooX......", "..XoooXoooX.....", ".XoooXXXoooX....",
    ".XooXXXXXooX....", "XXXXXXXXXXXXX...", "XoooooooooooX...", "XXXXXXXXXXXXX...",
};

constexpr ShapeRows CrossRows = {
    "XX..........XX..", "XoX........XoX..", ".XoX......XoX...", "..XoX....XoX....",
    "...XoX..XoX.....", "....XoXXoX......", ".....XooX.......", ".....XooX.......",
    "....XoXXoX......", "...XoX..XoX.....", "..XoX....XoX....", ".XoX......XoX...",
    "XoX........XoX..", "XX..........XX..", "................", "................",
};

constexpr ShapeRows CheckRows = {
    "............XX..", "...........XoX..", "..........XooX..", ".........XooX...",
    "........XooX....", ".XX....XooX.....", "XooX..XooX......", "XoooXXooX.......",
    ".XoooooX........", "..XoooX.........", "...XoX..........", "....X...........",
    "................", "................", "................", "................",
};

// Stored in pointerShape's numbering, shape n at index n - 1.
constexpr std::array<PointerShape, PointerShapeCount> Shapes = {
    shapeFromRows(ArrowRows), shapeFromRows(HandRows),  shapeFromRows(HourglassRows),
    shapeFromRows(CrossRows), shapeFromRows(CheckRows),
};

SoftPointer& soft() {
  return pointer().soft;
}

// Held by every pointer operation that changes the picture or the position. The keyboard mouse
// runs from the platform's poll on this same thread, so nothing can be holding it while the main
// line waits; the handler itself never waits and drops its step instead.
class PointerBusyGuard {
 public:
  PointerBusyGuard() { pointer().pointerBusy = true; }
  ~PointerBusyGuard() { pointer().pointerBusy = false; }
  PointerBusyGuard(const PointerBusyGuard&) = delete;
  PointerBusyGuard& operator=(const PointerBusyGuard&) = delete;
};

// The program draws the pointer itself only with no mouse, or when softPointerAlways asks for it.
bool drawnByProgram() {
  return !pointer().mousePresent || pointer().softPointerAlways;
}

// Calls `visit(row, byte, screenY, column)` for every byte of the software pointer's area that is
// on screen.
template <typename Visit>
void forEachPointerByte(int x, int y, Visit visit) {
  // The pointer's bytes start at the byte holding pixel x, and both loops stop at the screen's
  // bottom and right edges, so a pointer near an edge covers fewer bytes.
  const int firstColumn = x / 8;
  for (int row = 0; row < SoftPointerRows && y + row < ScreenHeight; ++row) {
    for (int byte = 0; byte < SoftPointerBytes && firstColumn + byte < PlaneRowBytes; ++byte) {
      visit(row, byte, y + row, firstColumn + byte);
    }
  }
}

void saveBackground(DisplayMemory& memory) {
  forEachPointerByte(soft().x, soft().y, [&](int row, int byte, int screenY, int column) {
    for (int plane = PlaneCount - 1; plane >= 0; --plane) {
      soft().background[static_cast<std::size_t>(plane)][static_cast<std::size_t>(row)]
                       [static_cast<std::size_t>(byte)] =
          memory.at(soft().page, plane, screenY, column);
    }
  });
}

void restoreBackground(DisplayMemory& memory) {
  forEachPointerByte(soft().x, soft().y, [&](int row, int byte, int screenY, int column) {
    for (int plane = PlaneCount - 1; plane >= 0; --plane) {
      memory.at(soft().page, plane, screenY, column) =
          soft().background[static_cast<std::size_t>(plane)][static_cast<std::size_t>(row)]
                           [static_cast<std::size_t>(byte)];
    }
  });
}

// Clears the pixels the screen mask opens (colour 0), then sets the cursor mask's (colour 15);
// all four planes take the same bit, so each byte is one and-not and one or.
void paintShape(DisplayMemory& memory) {
  // Each 16-bit mask row is shifted into a 24-bit field spanning the three bytes. With x = 3 the
  // shift is 5, so bit 15 lands on bit 20, the fourth pixel of the first byte; with x = 0 the
  // shift is 8 and the third byte gets nothing.
  const int shift = 8 - soft().x % 8;
  forEachPointerByte(soft().x, soft().y, [&](int row, int byte, int screenY, int column) {
    const auto rowIndex = static_cast<std::size_t>(row);
    // Opaque pixels ('X' and 'o') are cleared to colour 0, then the cursor bits set all planes to
    // 1, giving colour 15.
    const std::uint32_t clearBits = static_cast<std::uint32_t>(~soft().shape[rowIndex] & 0xFFFFU)
                                    << shift;
    const std::uint32_t setBits = static_cast<std::uint32_t>(soft().shape[rowIndex + 16]) << shift;
    // Byte 0 takes bits 23-16 of the field and byte 2 takes bits 7-0.
    const int byteShift = 8 * (SoftPointerBytes - 1 - byte);
    const auto clear = static_cast<std::uint8_t>(clearBits >> byteShift);
    const auto set = static_cast<std::uint8_t>(setBits >> byteShift);
    for (int plane = 0; plane < PlaneCount; ++plane) {
      std::uint8_t& value = memory.at(soft().page, plane, screenY, column);
      value = static_cast<std::uint8_t>((value & ~clear) | set);
    }
  });
}

bool isArrowKey(std::uint8_t code) {
  return code == KeypadUp || code == KeypadDown || code == KeypadLeft || code == KeypadRight;
}

bool isKeyboardMouseCode(std::uint8_t code) {
  return isArrowKey(code) || code == KeypadHome || code == KeypadPgUp || code == KeypadEnd ||
         code == KeypadPgDn || code == (KeypadHome | KeyReleased) ||
         code == (KeypadPgUp | KeyReleased);
}

// Only the Home and PgUp releases clear a button. End and PgDn set the same bits with no release
// case, so those buttons stay held until a Home or PgUp release, or any mouse button, clears them.
void pressButtonKey(std::uint8_t code) {
  switch (code) {
    case KeypadHome:
    case KeypadEnd:
      pointer().keyButtons |= 1;
      break;
    case KeypadPgUp:
    case KeypadPgDn:
      pointer().keyButtons |= 2;
      break;
    case KeypadHome | KeyReleased:
      pointer().keyButtons &= static_cast<std::uint16_t>(~1U);
      break;
    case KeypadPgUp | KeyReleased:
      pointer().keyButtons &= static_cast<std::uint16_t>(~2U);
      break;
    default:
      break;
  }
}

}  // namespace

PointerState& pointer() {
  static PointerState state;
  return state;
}

const PointerShape& pointerShape(int n) {
  return Shapes.at(static_cast<std::size_t>(n - 1));
}

const PointerShape& currentPointerShape() {
  return soft().shape;
}

// The pointer is drawn at the stored position; when the mouse draws it, only the visibility flag
// changes.
void showPointer() {
  const PointerBusyGuard busy;
  if (pointer().pointerVisible) {
    return;
  }
  pointer().pointerVisible = true;
  if (drawnByProgram()) {
    drawSoftPointer(pointer().pointerX, pointer().pointerY);
  }
}

void hidePointer() {
  const PointerBusyGuard busy;
  if (!pointer().pointerVisible) {
    return;
  }
  pointer().pointerVisible = false;
  if (drawnByProgram()) {
    eraseSoftPointer();
  }
}

// Pointer coordinates are the mouse's plus one, hence the -1 here and the +1 in readPointer.
void setPointerPosition(int x, int y) {
  const PointerBusyGuard busy;
  if (pointer().mousePresent) {
    mouseSetPosition(x - 1, y - 1);
  }
  pointer().pointerX = x;
  pointer().pointerY = y;
  if (pointer().pointerVisible && drawnByProgram()) {
    moveSoftPointer(x, y);
  }
}

std::uint16_t readPointer(int& x, int& y) {
  // Polling first makes the mouse reading below current and presents any pending picture change.
  pollPlatform();
  std::uint16_t buttons = 0;
  if (pointer().mousePresent) {
    const MouseReading mouse = mouseRead();
    buttons = mouse.buttons;
    // A mouse button press drops any keyboard-mouse buttons still held.
    if (buttons != 0) {
      pointer().keyButtons = 0;
    }
    const int mouseX = mouse.x + 1;
    const int mouseY = mouse.y + 1;
    if (mouseX != pointer().pointerX || mouseY != pointer().pointerY) {
      const PointerBusyGuard busy;
      // The pointer is moved before pointerX and pointerY change, while they still hold its old
      // place.
      if (pointer().pointerVisible && drawnByProgram()) {
        moveSoftPointer(mouseX, mouseY);
      }
      pointer().pointerX = mouseX;
      pointer().pointerY = mouseY;
    }
  }
  x = pointer().pointerX;
  y = pointer().pointerY;
  // The mouse's and keyboard's buttons are combined with a bitwise OR.
  return buttons | pointer().keyButtons;
}

// Numbers outside 1-5 are ignored. A pointer already on screen keeps its old look until its next
// draw.
void setPointerShape(int n) {
  if (n >= 1 && n <= PointerShapeCount) {
    soft().shape = pointerShape(n);
  }
}

// Must not be called while already drawn, or the saved background is overwritten with the
// pointer's own pixels. Recording the page lets the erase restore the same page even if the visual
// page changes in between.
void drawSoftPointer(int x, int y) {
  DisplayMemory& memory = displayMemory();
  soft().drawn = true;
  soft().x = x;
  soft().y = y;
  soft().page = memory.visualPage;
  saveBackground(memory);
  paintShape(memory);
  memory.touch();
}

// The erase restores at the recorded x, y and page, not at the current pointer position.
void eraseSoftPointer() {
  if (!soft().drawn) {
    return;
  }
  soft().drawn = false;
  DisplayMemory& memory = displayMemory();
  restoreBackground(memory);
  memory.touch();
}

// Does nothing for a pointer that is not drawn, so a hidden pointer does not reappear.
void moveSoftPointer(int x, int y) {
  if (soft().drawn) {
    eraseSoftPointer();
    drawSoftPointer(x, y);
  }
}

bool softPointerDrawn() {
  return soft().drawn;
}

void keyboardMouseHandler(std::uint8_t scanCode, bool shift) {
  // When the keyboard mouse is off, or the key is not one of its keys, key presses go on as
  // extended keys and releases are dropped.
  if (!pointer().keyboardMouseEnabled || !isKeyboardMouseCode(scanCode)) {
    if ((scanCode & KeyReleased) == 0) {
      deliverExtendedKey(scanCode);
    }
    return;
  }
  // Button keys are handled even while the pointer is busy; only arrow steps are dropped.
  if (!isArrowKey(scanCode)) {
    pressButtonKey(scanCode);
    return;
  }
  // A step that arrives during pointer work or another step is lost rather than queued.
  if (pointer().keypadHandlerBusy || pointer().pointerBusy) {
    return;
  }
  pointer().keypadHandlerBusy = true;
  pointer().pointerBusy = true;
  movePointerByKey(scanCode, shift);
  pointer().pointerBusy = false;
  pointer().keypadHandlerBusy = false;
}

void movePointerByKey(std::uint8_t scanCode, bool shift) {
  // Shift gives fine steps, otherwise 8 rows or 12 columns; for example pointerX 635 moved right
  // becomes min(647, 639) = 639.
  const int verticalStep = shift ? 1 : 8;
  const int horizontalStep = shift ? 2 : 12;
  switch (scanCode) {
    case KeypadUp:
      pointer().pointerY = std::max(pointer().pointerY - verticalStep, 0);
      break;
    case KeypadDown:
      pointer().pointerY = std::min(pointer().pointerY + verticalStep, GetMaxY());
      break;
    case KeypadLeft:
      pointer().pointerX = std::max(pointer().pointerX - horizontalStep, 0);
      break;
    case KeypadRight:
      pointer().pointerX = std::min(pointer().pointerX + horizontalStep, GetMaxX());
      break;
    default:
      return;
  }
  if (pointer().mousePresent) {
    mouseSetPosition(pointer().pointerX - 1, pointer().pointerY - 1);
  }
  // moveSoftPointer acts only on a drawn pointer, so a mouse-drawn pointer is left to the mouse.
  if (pointer().pointerVisible) {
    moveSoftPointer(pointer().pointerX, pointer().pointerY);
  }
}

void resetPointer() {
  // The erase has to come before the reset, while the old state still records where the pointer
  // was drawn.
  eraseSoftPointer();
  const bool present = pointer().mousePresent;
  pointer() = PointerState{};
  // Mouse detection is not repeated, so the present flag survives the reset.
  pointer().mousePresent = present;
}

}  // namespace tolva

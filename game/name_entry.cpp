#include "game/name_entry.h"

#include <cstddef>
#include <string_view>

#include "game/sound_cues.h"
#include "game/table_screen.h"
#include "platform/platform.h"
#include "platform/startup.h"
#include "screen/bitmap_font.h"
#include "screen/box_drawing.h"
#include "screen/drawing.h"
#include "screen/graphics.h"
#include "screen/picture_catalogue.h"
#include "screen/pointer.h"
#include "screen/text.h"
#include "ui/click_areas.h"
#include "ui/event_loop.h"
#include "ui/overlap.h"
#include "ui/window_stack.h"

namespace tolva {

namespace {

constexpr Rect DialogRect = {160, 80, 500, 205};
constexpr std::size_t MaxNameLength = 7;
constexpr int LetterBoxStep = 42;
constexpr Rect OkArea = {280, 100, 315, 112};  // of the dialog window

constexpr char ExtendedKeyPrefix = '\0';
constexpr char BackspaceKey = '\b';
constexpr char EnterKey = '\r';

// The middle of letter box k (0-based), from the dialog's corner. Letters are placed from the
// corner so that they follow the dialog when the user drags it aside.
int letterDx(std::size_t k) {
  return 40 + LetterBoxStep * static_cast<int>(k);
}
constexpr int LetterDy = 45;

Window& openDialog() {
  Window& dialog = openWindow(DialogRect.x1, DialogRect.y1, DialogRect.x2, DialogRect.y2);
  setBoxFillColour(15);
  drawShadowBox(DialogRect.x1, DialogRect.y1, DialogRect.x2, DialogRect.y2);
  for (int k = 0; k < static_cast<int>(MaxNameLength); ++k) {
    drawShadowBox(180 + LetterBoxStep * k, 110, 220 + LetterBoxStep * k, 150);
  }
  SetColor(0);
  SetTextJustify(CenterText, TopText);
  SetTextStyle(HeadingFont, HorizDir, 2);
  OutTextXY(330, 85, "Please Enter Your Name:");
  drawText(330, 155, "(Maximum of 7 Characters)");
  drawPicture(440, 180, OkButtonPicture, 0);
  addClickArea(dialog, OkArea.x1, OkArea.y1, OkArea.x2, OkArea.y2, true, nullptr, false);
  return dialog;
}

// Letter k of the name in its box, in the stroked font set for the letters.
void writeLetter(const Window& dialog, std::size_t k, char letter, int colour) {
  SetColor(colour);
  OutTextXY(dialog.x1 + letterDx(k), dialog.y1 + LetterDy, std::string_view(&letter, 1));
}

void writeName(const Window& dialog, const std::string& name) {
  for (std::size_t k = 0; k < name.size(); ++k) {
    writeLetter(dialog, k, name[k], 0);
  }
}

char upperCased(char key) {
  return key >= 'a' && key <= 'z' ? static_cast<char>(key - 'a' + 'A') : key;
}

bool isNameLetter(char c) {
  return (c >= 'A' && c <= 'Z') || c == '.';
}

void appendLetter(const Window& dialog, std::string& name, char letter) {
  if (name.size() >= MaxNameLength) {
    cueKeyRefused();
    return;
  }
  const PointerHidden hidden;
  writeLetter(dialog, name.size(), letter, 0);
  name.push_back(letter);
}

// The last letter is written again in the box colour over itself.
void eraseLetter(const Window& dialog, std::string& name) {
  if (name.empty()) {
    cueKeyRefused();
    return;
  }
  const PointerHidden hidden;
  writeLetter(dialog, name.size() - 1, name.back(), 15);
  SetColor(0);
  name.pop_back();
}

// One key from the key buffer. Extended keys (function keys and the like) and anything that is
// neither a name letter nor Backspace nor Enter, non-ASCII input included, is refused.
void takeKey(const Window& dialog, std::string& name) {
  const char key = ReadKey();
  if (key == ExtendedKeyPrefix) {
    (void)ReadKey();
    cueKeyRefused();
    return;
  }
  const char letter = upperCased(key);
  if (isNameLetter(letter)) {
    appendLetter(dialog, name, letter);
  } else if (key == BackspaceKey) {
    eraseLetter(dialog, name);
  } else if (key == EnterKey) {
    // Enter never closes the dialog; it only complains about an empty name.
    if (name.empty()) {
      cueKeyRefused();
    }
  } else {
    cueKeyRefused();
  }
}

}  // namespace

std::string enterName(const Rect& item, std::string name) {
  // Keys typed from the moment the item is chosen go into the dialog, even while it opens.
  flushKeyboard();
  hidePointer();
  zoomOpen(item, DialogRect);
  Window& dialog = openDialog();
  SetTextStyle(HeadingFont, HorizDir, 4);
  SetTextJustify(CenterText, CenterText);
  writeName(dialog, name);
  showPointer();
  const TextEntry typing;
  for (;;) {
    const ClickArea* pressed = modalClickStep(dialog);
    if (KeyPressed()) {
      takeKey(dialog, name);
    }
    if (pressed != nullptr) {
      break;
    }
  }
  SetTextJustify(LeftText, TopText);
  hidePointer();
  const Rect shown = windowRect(dialog);
  closeWindow();
  zoomClose(item, shown);
  return name;
}

void showUserName(const GameState& state) {
  Window& line = *tableWindows().user.nameLine;
  const Rect area = {line.x1 + 1, line.y1 + 1, line.x1 + 46, line.y1 + 9};
  Window& covered = uncoverRect(line, area);
  SetFillStyle(SolidFill, 15);
  Bar(area.x1, area.y1, area.x2, area.y2);
  SetColor(0);
  selectFont(TinyFont);
  drawText(line.x1 + 5, line.y1 + 2, state.userSeat.name);
  selectFont(BoldFont);
  recoverRect(covered);
}

}  // namespace tolva

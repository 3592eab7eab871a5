#pragma once
// Scoped changes of the drawing settings: each guard sets one setting for its lifetime and puts
// the caller's back when it goes out of scope, so that every caller leaves the font, the text
// justification and the line style as it found them.

#include "screen/bitmap_font.h"
#include "screen/drawing_settings.h"
#include "screen/graphics.h"
#include "screen/text.h"

namespace tolva {

// Selects a font for the lifetime of the guard, then the one that was current before.
class FontSelection {
 public:
  explicit FontSelection(const BitmapFont& font) : previous_(drawingSettings().currentFont) {
    selectFont(font);
  }
  ~FontSelection() {
    if (previous_ != nullptr) {
      selectFont(*previous_);
    }
  }
  FontSelection(const FontSelection&) = delete;
  FontSelection& operator=(const FontSelection&) = delete;

 private:
  const BitmapFont* previous_;
};

// Justifies text as asked for the lifetime of the guard, then as before (left and top, by the
// program's rule).
class TextJustification {
 public:
  TextJustification(int horiz, int vert) : previous_(GetTextSettings()) {
    SetTextJustify(horiz, vert);
  }
  ~TextJustification() { SetTextJustify(previous_.horiz, previous_.vert); }
  TextJustification(const TextJustification&) = delete;
  TextJustification& operator=(const TextJustification&) = delete;

 private:
  TextSettings previous_;
};

// Draws lines in the given style for the lifetime of the guard, then in the one before.
class LineStyle {
 public:
  LineStyle(int style, unsigned pattern, int thickness) : previous_(GetLineSettings()) {
    SetLineStyle(style, pattern, thickness);
  }
  ~LineStyle() { SetLineStyle(previous_.lineStyle, previous_.pattern, previous_.thickness); }
  LineStyle(const LineStyle&) = delete;
  LineStyle& operator=(const LineStyle&) = delete;

 private:
  LineSettings previous_;
};

}  // namespace tolva

/*
 * Draws and measures text in a bitmap font held in the drawing settings, so selectFont must run
 * before any character has a width. The font's bytes begin with a row count R, then one record per
 * character from code 28 upward: an advance byte followed by R row bytes. Glyphs are drawn row by
 * row as two masked byte columns. drawGlyph and drawText each mark display memory touched once per
 * call, after all their drawing.
 */
#include "screen/text.h"

#include <cstddef>

#include "screen/display_memory.h"
#include "screen/drawing.h"
#include "screen/drawing_settings.h"
#include "screen/graphics.h"

namespace tolva {

namespace {

const BitmapFont* currentFont() {
  return drawingSettings().currentFont;
}

constexpr int FirstCharacter = 28;
constexpr int GlyphCount = 99;

// Row count R of the current font; 0 before a font is selected.
int glyphRows() {
  return currentFont() != nullptr && !currentFont()->bytes.empty() ? currentFont()->bytes[0] : 0;
}

// Offset of character c's advance byte, or none for characters the font does not cover.
std::ptrdiff_t glyphOffset(unsigned char c) {
  // Codes below 28 wrap to 228 or more under the mask, so with 99 glyphs only codes 28 to 126 are
  // covered. For example, with R = 8, 'A' (65) is index 37 and its advance byte sits at offset 1 +
  // 37 × 9 = 334.
  const int index = (c - FirstCharacter) & 0xFF;
  if (glyphRows() == 0 || index >= GlyphCount)
    return -1;
  return 1 + static_cast<std::ptrdiff_t>(index) * (glyphRows() + 1);
}

bool isDrawn(unsigned char c) {
  // Space (32) is never drawn, but drawText still advances past it.
  return (c >= 28 && c <= 31) || (c >= 33 && c <= 126);
}

void drawGlyphOnly(unsigned char c, int x, int y, int colour) {
  const std::ptrdiff_t offset = glyphOffset(c);
  if (offset < 0)
    return;
  const int rows = glyphRows();
  for (int i = 0; i < rows; ++i) {
    // Dimming moves every other row one pixel right, which greys the glyph out.
    const int left = x + (drawingSettings().textDimmed && i % 2 == 1 ? 1 : 0);
    // The row byte is placed in the high half of a 16-bit window, then shifted right by the pixel
    // offset within a byte. At left = 13, 0xFF becomes 0x07F8, so 0x07 goes to byte column 1 and
    // 0xF8 to column 2.
    const unsigned bits =
        static_cast<unsigned>(currentFont()->bytes[offset + 1 + i]) << 8 >> (left & 7);
    if (bits == 0)
      continue;
    drawMaskedByte(left >> 3, y + i, static_cast<std::uint8_t>(bits >> 8), colour);
    drawMaskedByte((left >> 3) + 1, y + i, static_cast<std::uint8_t>(bits), colour);
  }
}

}  // namespace

void selectFont(const BitmapFont& font) {
  drawingSettings().currentFont = &font;
}

int glyphWidth(unsigned char c) {
  const std::ptrdiff_t offset = glyphOffset(c);
  return offset < 0 ? 0 : currentFont()->bytes[offset];
}

int fontLineHeight() {
  return glyphRows() + 1;
}

int textWidthBitmap(std::string_view text) {
  int width = 0;
  for (const char c : text)
    width += glyphWidth(static_cast<unsigned char>(c));
  return width;
}

void drawGlyph(unsigned char c, int x, int y, int colour) {
  drawGlyphOnly(c, x, y, colour);
  displayMemory().touch();
}

void drawText(int x, int y, std::string_view text) {
  const int colour = GetColor();
  const TextSettings settings = GetTextSettings();
  if (settings.horiz != LeftText) {
    const int width = textWidthBitmap(text);
    // Any setting other than LeftText or CenterText justifies the text to the right.
    x -= settings.horiz == CenterText ? width / 2 : width;
    // Characters that would start left of the screen are dropped whole.
    while (x < 0 && !text.empty()) {
      x += glyphWidth(static_cast<unsigned char>(text.front()));
      text.remove_prefix(1);
    }
  }
  if (settings.vert != TopText) {
    // This is how far the text is lifted above y. If that would start it above row 0, nothing is
    // drawn at all.
    const int drop = fontLineHeight() - 4;
    const int rise = settings.vert == CenterText ? (drop + 1) / 2 : drop;
    if (y - rise < 0)
      return;
    y -= rise;
  }
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (isDrawn(c))
      drawGlyphOnly(c, x, y, colour);
    x += glyphWidth(c);
  }
  displayMemory().touch();
}

}  // namespace tolva

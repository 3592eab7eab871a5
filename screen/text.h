#pragma once
// Bitmap text in the current font, coloured and justified by the graphics layer's settings.

#include <string_view>

#include "screen/bitmap_font.h"

namespace tolva {

extern const BitmapFont* currentFont;
// Set while a disabled menu item is drawn: odd glyph rows shift one pixel right.
extern bool textDimmed;

void selectFont(const BitmapFont& font);
int glyphWidth(unsigned char c);
int fontLineHeight();
int textWidthBitmap(std::string_view text);
void drawGlyph(unsigned char c, int x, int y, int colour);
void drawText(int x, int y, std::string_view text);

}  // namespace tolva

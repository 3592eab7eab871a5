#pragma once
// Bitmap text in the current font, coloured and justified by the graphics layer's settings.

#include <string_view>

#include "screen/bitmap_font.h"

namespace tolva {

// The current font and the dimming of disabled menu items are held in the drawing settings
// (drawing_settings.h).
void selectFont(const BitmapFont& font);
int glyphWidth(unsigned char c);
int fontLineHeight();
int textWidthBitmap(std::string_view text);
void drawGlyph(unsigned char c, int x, int y, int colour);
void drawText(int x, int y, std::string_view text);

}  // namespace tolva

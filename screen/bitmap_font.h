#pragma once
// A `BitmapFont`: constant glyph data in the program's own format. Byte 0 is R, the number of
// pixel rows of every glyph; then for each character 28 + k (k = 0..98) one advance-width byte
// and R row bytes (bit 7 the leftmost pixel). Generated at build time from screen/art/ sources.

#include <cstdint>
#include <span>

namespace tolva {

struct BitmapFont {
  std::span<const std::uint8_t> bytes;
};

extern const BitmapFont BoldFont;         // R 14, the default
extern const BitmapFont TinyFont;         // R 9
extern const BitmapFont BlackletterFont;  // R 14, menus and the title box
extern const BitmapFont SquareFont;       // R 14, help pages

}  // namespace tolva

/*
 * Decodes the program's picture and font bytes onto an Image, a row-major grid of colour numbers
 * 0-15. Each drawing call ends in Image::set, which drops points off the canvas, so rectangles,
 * lines, pictures and glyphs are clipped there and not by their callers.
 */
#include "tools/artsheet/decode.h"

#include <algorithm>
#include <cstdlib>

namespace tolva::sheet {

Image::Image(int width, int height, std::uint8_t fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}

void Image::set(int x, int y, int colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_)
    return;
  // Only the low four bits are kept, so colour 18 is stored as 2.
  pixels_[y * width_ + x] = static_cast<std::uint8_t>(colour & 15);
}

void Image::fillRect(int x1, int y1, int x2, int y2, int colour) {
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x)
      set(x, y, colour);
  }
}

// Bresenham's line with both end points included; line(0, 0, 3, 1) sets (0,0), (1,0), (2,1) and
// (3,1).
void Image::line(int x1, int y1, int x2, int y2, int colour) {
  const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    set(x1, y1, colour);
    if (x1 == x2 && y1 == y2)
      return;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x1 += sx;
    }
    if (twice <= dx) {
      error += dx;
      y1 += sy;
    }
  }
}

void Image::blitScaled(const Image& from, int sx, int sy, int w, int h, int x, int y, int scale) {
  for (int row = 0; row < h; ++row) {
    for (int column = 0; column < w; ++column) {
      // at does not clip, so the source rectangle must lie inside from.
      const int colour = from.at(sx + column, sy + row);
      fillRect(x + column * scale, y + row * scale, x + column * scale + scale - 1,
               y + row * scale + scale - 1, colour);
    }
  }
}

void drawPicture(Image& image, int x, int y, const Picture& picture, int baseColour) {
  const auto& bytes = picture.bytes;
  // Records follow the two-byte little-endian count: a column byte and a row byte, both 1-based
  // from (x, y). A row byte's high bit adds a colour byte that lasts for later records (0 means
  // baseColour). A column byte's high bit adds an end column for a run. E.g. 0x83, 0x02, 6 fills
  // row y+1 from x+2 to x+5.
  const std::size_t end = 2 + (bytes[0] | (bytes[1] << 8));
  int colour = baseColour;
  std::size_t at = 2;
  while (at < end) {
    const int a = bytes[at++];
    const int b = bytes[at++];
    if (b & 0x80) {
      const int k = bytes[at++];
      colour = k == 0 ? baseColour : k;
    }
    const int row = y - 1 + (b & 0x7F);
    const int first = x - 1 + (a & 0x7F);
    const int last = (a & 0x80) ? x - 1 + bytes[at++] : first;
    for (int column = std::min(first, last); column <= std::max(first, last); ++column) {
      image.set(column, row, colour);
    }
  }
}

int fontRows(const BitmapFont& font) {
  return font.bytes[0];
}

namespace {
std::size_t glyphOffset(const BitmapFont& font, int c) {
  // After the row count, each character from 28 up holds an advance byte, then one bitmap byte per
  // row; with 8 rows, 'A' (65) starts at 1 + 37 * 9 = 334.
  return 1 + static_cast<std::size_t>((c - 28) & 0xFF) * (fontRows(font) + 1);
}
}  // namespace

int glyphAdvance(const BitmapFont& font, int c) {
  return c < 28 || c > 126 ? 0 : font.bytes[glyphOffset(font, c)];
}

void drawGlyph(Image& image, int x, int y, const BitmapFont& font, int c, int colour) {
  const std::size_t offset = glyphOffset(font, c) + 1;
  for (int row = 0; row < fontRows(font); ++row) {
    const int bits = font.bytes[offset + row];
    for (int bit = 7; bit >= 0; --bit) {
      if (bits & (1 << bit))
        image.set(x + 7 - bit, y + row, colour);
    }
  }
}

int drawText(Image& image, int x, int y, const BitmapFont& font, std::string_view text,
             int colour) {
  for (char ch : text) {
    const int c = static_cast<unsigned char>(ch);
    // Spaces only advance; characters outside 28-126 neither draw nor advance.
    if (c >= 28 && c <= 126 && c != 32)
      drawGlyph(image, x, y, font, c, colour);
    x += glyphAdvance(font, c);
  }
  return x;
}

}  // namespace tolva::sheet

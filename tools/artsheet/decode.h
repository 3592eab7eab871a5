#pragma once
// A small stand-alone reader of the program's picture and font formats, so the contact sheet
// shows exactly the bytes the program links, with no drawing layer needed.

#include <cstdint>
#include <string_view>
#include <vector>

#include "screen/bitmap_font.h"
#include "screen/picture.h"

namespace tolva::sheet {

// A canvas of EGA colour numbers.
class Image {
 public:
  Image(int width, int height, std::uint8_t fill);
  int width() const { return width_; }
  int height() const { return height_; }
  void set(int x, int y, int colour);
  std::uint8_t at(int x, int y) const { return pixels_[y * width_ + x]; }
  void fillRect(int x1, int y1, int x2, int y2, int colour);
  void line(int x1, int y1, int x2, int y2, int colour);
  // Copies the rectangle (sx, sy, w, h) of `from` to (x, y), each pixel scale x scale.
  void blitScaled(const Image& from, int sx, int sy, int w, int h, int x, int y, int scale);

 private:
  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;
};

void drawPicture(Image& image, int x, int y, const Picture& picture, int baseColour);

int fontRows(const BitmapFont& font);
int glyphAdvance(const BitmapFont& font, int c);
void drawGlyph(Image& image, int x, int y, const BitmapFont& font, int c, int colour);
// Left/top text; returns the x after the last character.
int drawText(Image& image, int x, int y, const BitmapFont& font, std::string_view text, int colour);

}  // namespace tolva::sheet

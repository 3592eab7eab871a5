#pragma once
// Reading the art sources under screen/art/: pixel grids for pictures and glyph grids for fonts.
// Shared by the build-time encoder (artgen) and nothing else at run time.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tolva::art {

// One pixel of a picture grid: -1 leaves the screen alone, 0 is the base colour, 1-15 a palette
// colour.
using Pixel = int;
inline constexpr Pixel Transparent = -1;

struct PixelGrid {
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;  // row-major, width x height

  Pixel at(int column, int row) const { return pixels[row * width + column]; }
  void set(int column, int row, Pixel p) { pixels[row * width + column] = p; }
};

struct Glyph {
  int advance = 0;
  std::vector<std::uint8_t> rows;  // bit 7 is the leftmost pixel
  bool defined = false;
};

struct FontSource {
  int rows = 0;
  std::vector<Glyph> glyphs;  // characters 28..126
};

inline constexpr int FirstChar = 28;
inline constexpr int LastChar = 126;
inline constexpr int CharCount = LastChar - FirstChar + 1;

struct CardHeading {
  std::string name;
  Pixel nameColour = 0;
  Pixel bandColour = 0;
};

struct PictureSource {
  std::string name;
  PixelGrid grid;       // the whole picture, 1-based columns/rows land at index - 1
  bool isCard = false;  // a card picture, its name and bands still to be drawn in
  CardHeading heading;
};

// Throws std::runtime_error naming the file and line on any malformed input.
PictureSource readPicture(const std::filesystem::path& file);
FontSource readFont(const std::filesystem::path& file);

Pixel pixelFromChar(char c, const std::string& where);

}  // namespace tolva::art

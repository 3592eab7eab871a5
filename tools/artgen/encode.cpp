/*
 * Turns parsed sources into the program's byte formats. composeCard checks a 96x96 card picture,
 * writes its heading name in the capitals font and paints the band rows into its grid.
 * encodePicture run-length encodes a grid, and encodeFont flattens a font. composeCard must run
 * before encodePicture, because it changes the grid that encodePicture reads.
 */
#include "tools/artgen/encode.h"

#include <stdexcept>

namespace tolva::art {
namespace {

// Lays glyphs out from index column 5, moving right by each glyph's advance. Only set bits are
// written, so the gaps between strokes keep the underlying pixels. It throws on a character the
// capitals font lacks, or when a set pixel would fall past index column 92.
void drawName(PixelGrid& grid, const CardHeading& heading, const FontSource& capitals) {
  int column = CardNameColumn - 1;
  for (char c : heading.name) {
    const int code = static_cast<unsigned char>(c);
    if (code < FirstChar || code > LastChar || !capitals.glyphs[code - FirstChar].defined) {
      throw std::runtime_error("card capitals lack '" + std::string(1, c) + "'");
    }
    const Glyph& glyph = capitals.glyphs[code - FirstChar];
    for (int r = 0; r < capitals.rows; ++r) {
      for (int b = 0; b < 8; ++b) {
        if ((glyph.rows[r] & (0x80u >> b)) == 0)
          continue;
        if (column + b > CardRight - 1)
          throw std::runtime_error(heading.name + ": name too long");
        grid.set(column + b, CardNameRow - 1 + r, heading.nameColour);
      }
    }
    column += glyph.advance;
  }
}

}  // namespace

void composeCard(PictureSource& card, const FontSource& capitals) {
  PixelGrid& grid = card.grid;
  if (grid.width != 96 || grid.height != 96)
    throw std::runtime_error(card.name + ": not 96x96");
  if (capitals.rows != 7)
    throw std::runtime_error("card capitals must be 7 rows high");
  // Before the heading is drawn, only pixels in 1-based rows 19-80 and columns 4-93 may be
  // non-transparent. The error message names only the row limits.
  for (int row = 0; row < grid.height; ++row) {
    for (int column = 0; column < grid.width; ++column) {
      if (grid.at(column, row) == Transparent)
        continue;
      const bool inside = row + 1 >= CardArtTop && row + 1 <= CardArtBottom &&
                          column + 1 >= CardLeft && column + 1 <= CardRight;
      if (!inside) {
        throw std::runtime_error(card.name + ": artwork pixel outside rows 19-80 at column " +
                                 std::to_string(column + 1) + ", row " + std::to_string(row + 1));
      }
    }
  }
  drawName(grid, card.heading, capitals);
  // The bands are painted after the name, across 1-based columns 6-91 of each listed row.
  for (int row : CardBandRows) {
    for (int column = CardBandLeft; column <= CardBandRight; ++column) {
      grid.set(column - 1, row - 1, card.heading.bandColour);
    }
  }
}

// Output begins with a two-byte little-endian count of the bytes that follow. Each non-transparent
// stretch then gives a 1-based column with bit 7 marking a run, a 1-based row with bit 7 marking a
// colour change, the colour if it changed, and the 1-based last column if it is a run. The 127
// limit keeps columns and rows within 7 bits. For example, row 0 with colour 5 in columns 0-2
// gives 0x81, 0x81, 5, 3. Because `current` starts at 0, a first stretch of colour 0 carries no
// colour byte.
std::vector<std::uint8_t> encodePicture(const PixelGrid& grid) {
  if (grid.width > 127 || grid.height > 127)
    throw std::runtime_error("picture larger than 127");
  std::vector<std::uint8_t> bytes = {0, 0};
  Pixel current = 0;
  for (int row = 0; row < grid.height; ++row) {
    int column = 0;
    while (column < grid.width) {
      const Pixel colour = grid.at(column, row);
      int last = column;
      while (last + 1 < grid.width && grid.at(last + 1, row) == colour)
        ++last;
      if (colour != Transparent) {
        const bool run = last > column;
        const bool change = colour != current;
        bytes.push_back(static_cast<std::uint8_t>((run ? 0x80 : 0) | (column + 1)));
        bytes.push_back(static_cast<std::uint8_t>((change ? 0x80 : 0) | (row + 1)));
        if (change)
          bytes.push_back(static_cast<std::uint8_t>(colour));
        if (run)
          bytes.push_back(static_cast<std::uint8_t>(last + 1));
        current = colour;
      }
      column = last + 1;
    }
  }
  const std::size_t length = bytes.size() - 2;
  // A grid with no visible pixel throws.
  if (length == 0 || length > 0xFFFF)
    throw std::runtime_error("picture empty or too long");
  bytes[0] = static_cast<std::uint8_t>(length & 0xFF);
  bytes[1] = static_cast<std::uint8_t>(length >> 8);
  return bytes;
}

// Writes the row count first, then for each character 28-126 its advance byte followed by one byte
// per row. A 7-row font therefore takes 1 + 99 * 8 = 793 bytes.
std::vector<std::uint8_t> encodeFont(const FontSource& font, const std::string& where) {
  if (font.rows < 1 || font.rows > 255)
    throw std::runtime_error(where + ": bad row count");
  std::vector<std::uint8_t> bytes = {static_cast<std::uint8_t>(font.rows)};
  for (int k = 0; k < CharCount; ++k) {
    const Glyph& glyph = font.glyphs[k];
    if (!glyph.defined) {
      throw std::runtime_error(where + ": no glyph for character " + std::to_string(FirstChar + k));
    }
    bytes.push_back(static_cast<std::uint8_t>(glyph.advance));
    bytes.insert(bytes.end(), glyph.rows.begin(), glyph.rows.end());
  }
  return bytes;
}

}  // namespace tolva::art

#pragma once
// Turning art sources into the program's picture and font byte formats.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/artgen/art_source.h"

namespace tolva::art {

// Card layout: the name in rows 6-12 from column 6, the bands, and the artwork's room.
inline constexpr int CardNameColumn = 6;
inline constexpr int CardNameRow = 6;
inline constexpr int CardBandLeft = 6;
inline constexpr int CardBandRight = 91;
inline constexpr int CardBandRows[] = {14, 15, 16, 18, 81, 83, 84, 85};
inline constexpr int CardArtTop = 19;
inline constexpr int CardArtBottom = 80;
inline constexpr int CardLeft = 4;
inline constexpr int CardRight = 93;

// Checks that the artwork keeps to its room, then draws the name and the bands into the grid.
void composeCard(PictureSource& card, const FontSource& capitals);

// Records top row first, left to right, one run per stretch of one colour.
std::vector<std::uint8_t> encodePicture(const PixelGrid& grid);

// R, then advance and rows for each of the characters 28-126.
std::vector<std::uint8_t> encodeFont(const FontSource& font, const std::string& where);

}  // namespace tolva::art

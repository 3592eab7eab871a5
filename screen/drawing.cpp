/*
 * Writes pixels, lines and pictures straight into the planar display memory on the drawing page.
 * All writes end in drawMaskedByte, which clips to the screen and updates one byte column in all
 * four planes; each plane takes its bit of the colour, combined by drawMode. The public calls use
 * the unexported Only helpers and then bump the generation once, so a whole line or picture counts
 * as one change.
 */
#include "screen/drawing.h"

#include <algorithm>
#include <cstddef>

#include "screen/display_memory.h"
#include "screen/drawing_settings.h"

namespace tolva {

namespace {

// One plane byte: the bits of `mask` take `bit` (all ones or all zeros), combined by `mode`.
void combineByte(std::uint8_t& byte, std::uint8_t mask, bool bit, std::uint16_t mode) {
  // Masking with DrawXor keeps the two mode bits. And clears the masked bits where the colour bit
  // is 0; or sets them where it is 1; exclusive-or flips them where it is 1; replace copies the
  // bit.
  switch (mode & DrawXor) {
    case DrawAnd:
      if (!bit)
        byte &= static_cast<std::uint8_t>(~mask);
      break;
    case DrawOr:
      if (bit)
        byte |= mask;
      break;
    case DrawXor:
      if (bit)
        byte ^= mask;
      break;
    default:
      byte = static_cast<std::uint8_t>((byte & ~mask) | (bit ? mask : 0));
      break;
  }
}

void drawVerticalLine(int x, int y1, int y2, int colour) {
  if (x < 0 || x >= ScreenWidth)
    return;
  const auto mask = static_cast<std::uint8_t>(0x80 >> (x & 7));
  for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y) {
    drawMaskedByte(x >> 3, y, mask, colour);
  }
}

// x1 <= x2. Whole bytes in the middle, partial masks at both ends.
void drawHorizontalLine(int x1, int x2, int y, int colour) {
  x1 = std::max(x1, 0);
  x2 = std::min(x2, ScreenWidth - 1);
  if (x1 > x2)
    return;
  const int first = x1 >> 3;
  const int last = x2 >> 3;
  // Example: x1 5 and x2 20 give firstMask 0x07 (pixels 5-7), lastMask 0xF8 (pixels 16-20), and
  // column 1 whole.
  const auto firstMask = static_cast<std::uint8_t>(0xFF >> (x1 & 7));
  const auto lastMask = static_cast<std::uint8_t>(0xFF << (7 - (x2 & 7)));
  if (first == last) {
    drawMaskedByte(first, y, firstMask & lastMask, colour);
    return;
  }
  drawMaskedByte(first, y, firstMask, colour);
  for (int column = first + 1; column < last; ++column) {
    drawMaskedByte(column, y, 0xFF, colour);
  }
  drawMaskedByte(last, y, lastMask, colour);
}

void plotPixelOnly(int x, int y, int colour) {
  if (x < 0 || x >= ScreenWidth)
    return;
  drawMaskedByte(x >> 3, y, static_cast<std::uint8_t>(0x80 >> (x & 7)), colour);
}

void drawLineOnly(int x1, int y1, int x2, int y2, int colour) {
  if (x1 == x2) {
    drawVerticalLine(x1, y1, y2, colour);
  } else if (y1 == y2) {
    drawHorizontalLine(std::min(x1, x2), std::max(x1, x2), y1, colour);
  } else {
    traceLine(x1, y1, x2, y2, [colour](int x, int y) { plotPixelOnly(x, y, colour); });
  }
}

}  // namespace

void drawMaskedByte(int column, int y, std::uint8_t mask, int colour) {
  if (column < 0 || column >= PlaneRowBytes || y < 0 || y >= ScreenHeight)
    return;
  DisplayMemory& memory = displayMemory();
  const DrawingSettings& settings = drawingSettings();
  for (int plane = 0; plane < PlaneCount; ++plane) {
    // Example: colour 12 (binary 1100) gives bit 1 to planes 2 and 3 and bit 0 to planes 0 and 1.
    combineByte(memory.at(settings.drawingPage, plane, y, column), mask,
                ((colour >> plane) & 1) != 0, settings.drawMode);
  }
}

void selectDrawingPage(int page) {
  drawingSettings().drawingPage = page == 0 ? 0 : 1;
}

int drawingPage() {
  return drawingSettings().drawingPage;
}

void plotPixel(int x, int y, int colour) {
  plotPixelOnly(x, y, colour);
  displayMemory().touch();
}

void drawLine(int x1, int y1, int x2, int y2, int colour) {
  drawLineOnly(x1, y1, x2, y2, colour);
  displayMemory().touch();
}

void drawPicture(int x, int y, const Picture& picture, int baseColour) {
  const std::span<const std::uint8_t> bytes = picture.bytes;
  if (bytes.size() < 2)
    return;
  // A little-endian count of the record bytes after the header; end stops at the span's size when
  // the count runs past it.
  const std::size_t length = bytes[0] | (static_cast<std::size_t>(bytes[1]) << 8);
  const std::size_t end = std::min(bytes.size(), 2 + length);
  const int originX = x - 1;
  const int originY = y - 1;
  int colour = baseColour;
  std::size_t at = 2;
  // Each record is a column byte (bit 7: a run end follows), a row byte (bit 7: a colour follows),
  // an optional colour (0 means baseColour; it stays current for later records) and an optional
  // run end column.
  while (at + 2 <= end) {
    const std::uint8_t a = bytes[at++];
    const std::uint8_t b = bytes[at++];
    const bool colourFollows = (b & 0x80) != 0;
    const bool run = (a & 0x80) != 0;
    if (at + (colourFollows ? 1 : 0) + (run ? 1 : 0) > end)
      break;  // a cut-off record
    if (colourFollows) {
      const std::uint8_t k = bytes[at++];
      colour = k == 0 ? baseColour : k;
    }
    const int row = originY + (b & 0x7F);
    const int column = originX + (a & 0x7F);
    if (run) {
      // Example: x 100, y 50, column 5, row 3 and end 9 draw pixels 104-108 on row 52.
      drawLineOnly(column, row, originX + bytes[at++], row, colour);
    } else {
      plotPixelOnly(column, row, colour);
    }
  }
  displayMemory().touch();
}

}  // namespace tolva

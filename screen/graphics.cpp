#include "screen/graphics.h"

#include <algorithm>

#include "screen/display_memory.h"
#include "screen/drawing.h"
#include "screen/drawing_settings.h"
#include "screen/stroke_font.h"

namespace tolva {

namespace {

using FillPattern = std::array<std::uint8_t, 8>;

constexpr FillPattern SolidPattern = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
constexpr FillPattern EmptyPattern = {};

// The bits of a 16-pixel line-style pattern, bit 15 first; dotted is two pixels on, two off.
constexpr unsigned SolidLineBits = 0xFFFF;
constexpr unsigned DottedLineBits = 0xCCCC;
constexpr int UserBitLine = 4;

GraphicsSettings& graphics() {
  return drawingSettings().graphics;
}

unsigned lineBits(const LineSettings& line) {
  switch (line.lineStyle) {
    case DottedLine:
      return DottedLineBits;
    case UserBitLine:
      return line.pattern & 0xFFFF;
    default:
      return SolidLineBits;
  }
}

// One pixel of the active page, replaced whatever drawMode says; off-screen pixels are dropped.
void putPixel(int x, int y, int colour) {
  if (x < 0 || x >= ScreenWidth || y < 0 || y >= ScreenHeight)
    return;
  const int column = x >> 3;
  const auto mask = static_cast<std::uint8_t>(0x80 >> (x & 7));
  DisplayMemory& memory = displayMemory();
  for (int plane = 0; plane < PlaneCount; ++plane) {
    std::uint8_t& byte = memory.at(drawingPage(), plane, y, column);
    byte = static_cast<std::uint8_t>(((colour >> plane) & 1) != 0 ? byte | mask : byte & ~mask);
  }
}

// The line in the current colour and line style; the style pattern runs on from the first pixel.
void styledLine(int x1, int y1, int x2, int y2, unsigned bits, int colour) {
  int step = 0;
  traceLine(x1, y1, x2, y2, [&](int x, int y) {
    if (((bits >> (15 - step % 16)) & 1) != 0)
      putPixel(x, y, colour);
    ++step;
  });
}

// One row of a Bar: each plane byte gets the pattern row in the fill colour's bit, zero elsewhere.
void fillRow(int x1, int x2, int y, std::uint8_t pattern, int colour) {
  DisplayMemory& memory = displayMemory();
  for (int column = x1 >> 3; column <= x2 >> 3; ++column) {
    const int left = std::max(x1, column * 8) - column * 8;
    const int right = std::min(x2, column * 8 + 7) - column * 8;
    const auto mask = static_cast<std::uint8_t>((0xFF >> left) & (0xFF << (7 - right)));
    for (int plane = 0; plane < PlaneCount; ++plane) {
      std::uint8_t& byte = memory.at(drawingPage(), plane, y, column);
      const std::uint8_t value = ((colour >> plane) & 1) != 0 ? pattern : 0;
      byte = static_cast<std::uint8_t>((byte & ~mask) | (value & mask));
    }
  }
}

}  // namespace

void InitGraph() {
  graphics() = GraphicsSettings{};
  for (auto& plane : displayMemory().planes)
    plane.fill(0);
  displayMemory().visualPage = 0;
  selectDrawingPage(0);
  displayMemory().touch();
}

void CloseGraph() {
  // The settings go back to their defaults; display memory keeps the last picture, so that a
  // dump taken after the program has ended still shows what the user last saw.
  graphics() = GraphicsSettings{};
  selectDrawingPage(0);
}

int GetMaxX() {
  return ScreenWidth - 1;
}

int GetMaxY() {
  return ScreenHeight - 1;
}

void SetVisualPage(int page) {
  displayMemory().visualPage = page == 0 ? 0 : 1;
  displayMemory().touch();
}

int GetVisualPage() {
  return displayMemory().visualPage;
}

void SetActivePage(int page) {
  selectDrawingPage(page);
}

void ClearDevice() {
  const std::size_t base = drawingPage() == 0 ? 0 : PageOffset;
  for (auto& plane : displayMemory().planes) {
    std::fill_n(plane.begin() + static_cast<std::ptrdiff_t>(base), PageOffset, 0);
  }
  displayMemory().touch();
}

void SetColor(int colour) {
  graphics().colour = colour & 15;
}

int GetColor() {
  return graphics().colour;
}

void SetFillStyle(int style, int colour) {
  graphics().fillPattern = style == EmptyFill ? EmptyPattern : SolidPattern;
  graphics().fillColour = colour & 15;
}

void SetFillPattern(const std::array<std::uint8_t, 8>& pattern, int colour) {
  graphics().fillPattern = pattern;
  graphics().fillColour = colour & 15;
}

void Bar(int x1, int y1, int x2, int y2) {
  const int left = std::max(std::min(x1, x2), 0);
  const int right = std::min(std::max(x1, x2), ScreenWidth - 1);
  const int top = std::max(std::min(y1, y2), 0);
  const int bottom = std::min(std::max(y1, y2), ScreenHeight - 1);
  if (left > right || top > bottom)
    return;
  for (int y = top; y <= bottom; ++y) {
    fillRow(left, right, y, graphics().fillPattern[static_cast<std::size_t>(y % 8)],
            graphics().fillColour);
  }
  displayMemory().touch();
}

void Rectangle(int x1, int y1, int x2, int y2) {
  const unsigned bits = lineBits(graphics().line);
  styledLine(x1, y1, x2, y1, bits, graphics().colour);
  styledLine(x2, y1, x2, y2, bits, graphics().colour);
  styledLine(x1, y2, x2, y2, bits, graphics().colour);
  styledLine(x1, y1, x1, y2, bits, graphics().colour);
  displayMemory().touch();
}

void Line(int x1, int y1, int x2, int y2) {
  styledLine(x1, y1, x2, y2, lineBits(graphics().line), graphics().colour);
  displayMemory().touch();
}

void SetLineStyle(int style, unsigned pattern, int thickness) {
  graphics().line = LineSettings{style, pattern, thickness};
}

LineSettings GetLineSettings() {
  return graphics().line;
}

void SetTextStyle(int font, int direction, int charSize) {
  graphics().text.font = font;
  graphics().text.direction = direction;
  graphics().text.charSize = charSize;
}

void SetTextJustify(int horiz, int vert) {
  graphics().text.horiz = horiz;
  graphics().text.vert = vert;
}

TextSettings GetTextSettings() {
  return graphics().text;
}

void OutTextXY(int x, int y, std::string_view text) {
  const int size = graphics().text.charSize;
  const int width = strokeTextWidth(text, size);
  const int capHeight = strokeCapHeight(size);
  if (graphics().text.horiz == CenterText)
    x -= width / 2;
  if (graphics().text.horiz == RightText)
    x -= width;
  // The capitals run from row top down to the baseline at top + capHeight.
  if (graphics().text.vert == CenterText)
    y -= capHeight / 2;
  if (graphics().text.vert == BottomText)
    y -= capHeight;
  strokeText(x, y, text, size, [](int x1, int y1, int x2, int y2) {
    styledLine(x1, y1, x2, y2, SolidLineBits, graphics().colour);
  });
  displayMemory().touch();
}

}  // namespace tolva

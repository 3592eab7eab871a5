#pragma once
// The raster graphics layer: pages, colours, fills, outlines, dotted lines and stroked text over
// display memory, under the names the rest of the program calls them by.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tolva {

inline constexpr int EmptyFill = 0;  // the fill takes colour 0
inline constexpr int SolidFill = 1;
inline constexpr int SolidLine = 0;
inline constexpr int DottedLine = 1;
inline constexpr int LeftText = 0, CenterText = 1, RightText = 2;
inline constexpr int BottomText = 0, TopText = 2;  // vertical: CenterText (1) centres
// The stroke fonts: the headings' font, and a smaller one that nothing selects.
inline constexpr int HeadingFont = 1, SmallHeadingFont = 2;
inline constexpr int HorizDir = 0;

struct LineSettings {
  int lineStyle = SolidLine;
  unsigned pattern = 0;
  int thickness = 1;
};
struct TextSettings {
  int font = 0;
  int direction = HorizDir;
  int charSize = 1;
  int horiz = LeftText;
  int vert = TopText;
};

// Brings the layer up (640 x 350, 16 colours, two pages, page 0 visual and active).
void InitGraph();
// Puts the layer's settings back to their defaults; display memory keeps its picture.
void CloseGraph();
int GetMaxX();  // 639
int GetMaxY();  // 349

void SetVisualPage(int page);
int GetVisualPage();
void SetActivePage(int page);
void ClearDevice();

void SetColor(int colour);
int GetColor();
void SetFillStyle(int style, int colour);
void SetFillPattern(const std::array<std::uint8_t, 8>& pattern, int colour);
void Bar(int x1, int y1, int x2, int y2);
void Rectangle(int x1, int y1, int x2, int y2);
void Line(int x1, int y1, int x2, int y2);
void SetLineStyle(int style, unsigned pattern, int thickness);
LineSettings GetLineSettings();

void SetTextStyle(int font, int direction, int charSize);
void SetTextJustify(int horiz, int vert);
TextSettings GetTextSettings();
void OutTextXY(int x, int y, std::string_view text);

}  // namespace tolva

#pragma once
// The common look of the program's boxes: the desktop, framed boxes with a drop shadow, label
// boxes sized to a line of bitmap text, and three-layer stroked headings. They draw on the active
// page and leave the current colour as they found it.

#include <string_view>

namespace tolva {

// The box colours (15 and 0 at start) are held in the drawing settings (drawing_settings.h).
void setBoxFillColour(int colour);
void setBoxFrameColour(int colour);
void drawDesktop();
void drawShadowBox(int x1, int y1, int x2, int y2);
void drawEmbossedText(int x, int y, int colour, std::string_view text);
void drawLabelBox(int x, int y, int width, std::string_view text);

}  // namespace tolva

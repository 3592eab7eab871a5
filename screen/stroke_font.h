#pragma once
// The stroke font of the stroked headings, scalable to the three sizes the program uses (2, 4
// and 5). Glyphs are polylines; the graphics layer draws them with its line routine.

#include <functional>
#include <string_view>

namespace tolva {

// Called for each straight segment of a stroked text, end points included.
using StrokeLineSink = std::function<void(int x1, int y1, int x2, int y2)>;

// Builds the glyph table from the glyph sources, once; drawing and measuring need it. The
// memory-failure screen draws stroked text, so the screen layer builds it at start-up, before
// memory can run out under it.
void prepareStrokeFont();

// Width in pixels of `text` at `size` (advance widths summed).
int strokeTextWidth(std::string_view text, int size);
// Height of a capital letter at `size` (about 9, 18 and 22 pixels for sizes 2, 4 and 5).
int strokeCapHeight(int size);
// Draws `text` with the top of its capitals on row y and its first glyph's left edge at x.
void strokeText(int x, int y, std::string_view text, int size, const StrokeLineSink& line);

}  // namespace tolva

#include "screen/stroke_font.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "screen/stroke_glyphs.h"

namespace tolva {
namespace {

struct Point {
  double x;
  double y;
};

struct Stroke {
  bool heavy = false;
  bool serif = false;
  std::vector<Point> points;
};

struct ParsedGlyph {
  int advance = 0;
  std::vector<Stroke> strokes;
};

// A decimal number such as "-12" or "4.5": all its digits as one whole number, divided once by
// the power of ten of its fraction, so the result is the nearest double on every platform.
double readNumber(std::string_view& text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == ','))
    text.remove_prefix(1);
  const bool negative = !text.empty() && text.front() == '-';
  if (negative)
    text.remove_prefix(1);
  std::int64_t digits = 0;
  double scale = 1;
  bool fraction = false;
  while (!text.empty() && (std::isdigit(static_cast<unsigned char>(text.front())) ||
                           (text.front() == '.' && !fraction))) {
    if (text.front() == '.') {
      fraction = true;
    } else {
      digits = digits * 10 + (text.front() - '0');
      if (fraction)
        scale *= 10;
    }
    text.remove_prefix(1);
  }
  const double value = static_cast<double>(digits) / scale;
  return negative ? -value : value;
}

// An arc "(cx,cy,rx,ry,from,to)" becomes points every 15 degrees; angles run clockwise on the
// screen from the right (90 is straight down).
void appendArc(std::string_view& text, std::vector<Point>& points) {
  text.remove_prefix(1);
  const double cx = readNumber(text), cy = readNumber(text);
  const double rx = readNumber(text), ry = readNumber(text);
  const double from = readNumber(text), to = readNumber(text);
  text.remove_prefix(text.find(')') + 1);
  const int steps = std::max(2, static_cast<int>(std::lround(std::abs(to - from) / 15)));
  for (int i = 0; i <= steps; ++i) {
    const double angle = (from + (to - from) * i / steps) * std::numbers::pi / 180;
    points.push_back({cx + rx * std::cos(angle), cy + ry * std::sin(angle)});
  }
}

Stroke parseStroke(std::string_view text) {
  Stroke stroke;
  while (!text.empty()) {
    const char c = text.front();
    if (c == ' ') {
      text.remove_prefix(1);
    } else if (c == '*') {
      stroke.heavy = true;
      text.remove_prefix(1);
    } else if (c == '^') {
      stroke.serif = true;
      text.remove_prefix(1);
    } else if (c == '(') {
      appendArc(text, stroke.points);
    } else {
      const double x = readNumber(text);
      const double y = readNumber(text);
      stroke.points.push_back({x, y});
    }
  }
  return stroke;
}

ParsedGlyph parseGlyph(const StrokeGlyph& source) {
  ParsedGlyph glyph{source.advance, {}};
  std::string_view rest = source.strokes;
  while (!rest.empty()) {
    const auto end = rest.find(';');
    glyph.strokes.push_back(parseStroke(rest.substr(0, end)));
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
  }
  return glyph;
}

const std::array<ParsedGlyph, 128>& glyphTable() {
  static const std::array<ParsedGlyph, 128> table = [] {
    std::array<ParsedGlyph, 128> parsed{};
    for (const StrokeGlyph& source : strokeGlyphs) {
      parsed[static_cast<unsigned char>(source.character)] = parseGlyph(source);
    }
    return parsed;
  }();
  return table;
}

const ParsedGlyph& glyphFor(char c) {
  const auto code = static_cast<unsigned char>(c);
  const auto& table = glyphTable();
  if (code < table.size() && table[code].advance > 0)
    return table[code];
  return table[static_cast<unsigned char>('?')];
}

// How wide the small letters are drawn, against their advance.
constexpr double SmallWidth = 0.8;

struct Scale {
  double x;
  double y;
};

// The capitals fill exactly strokeCapHeight rows, their base line on the last of them; the
// widths keep the glyphs' proportions.
Scale scaleFor(int size) {
  const int capHeight = strokeCapHeight(size);
  return {static_cast<double>(capHeight) / StrokeCapUnits,
          static_cast<double>(capHeight - 1) / StrokeCapUnits};
}

}  // namespace

void prepareStrokeFont() {
  (void)glyphTable();
}

int strokeCapHeight(int size) {
  return size * 9 / 2;
}

int strokeTextWidth(std::string_view text, int size) {
  double width = 0;
  for (char c : text)
    width += glyphFor(c).advance;
  return static_cast<int>(std::lround(width * scaleFor(size).x));
}

void strokeText(int x, int y, std::string_view text, int size, const StrokeLineSink& line) {
  const Scale scale = scaleFor(size);
  // Heavy strokes get a second line one pixel to the right once the letters are large enough
  // for the contrast of thick and thin to show; below that, serifs would only clutter.
  const bool large = size >= 4;
  double pen = 0;
  for (char c : text) {
    const ParsedGlyph& glyph = glyphFor(c);
    // Small letters start on a whole pixel, so every copy of a letter has the same strokes, and
    // are drawn a little narrower about their middle within the same advance, so the gaps between
    // letters stay open when the letters are drawn embossed.
    const double origin = std::round(pen * scale.x);
    const double middle = glyph.advance / 2.0;
    const auto columnOf = [&](const Point& p) {
      const double column =
          large ? (pen + p.x) * scale.x : origin + (middle + (p.x - middle) * SmallWidth) * scale.x;
      return x + static_cast<int>(std::lround(column));
    };
    for (const Stroke& stroke : glyph.strokes) {
      if (stroke.serif && !large)
        continue;
      if (stroke.points.size() == 1) {
        const Point& p = stroke.points.front();
        const int px = columnOf(p);
        const int py = y + static_cast<int>(std::lround(p.y * scale.y));
        line(px, py, px, py);
      }
      for (std::size_t i = 1; i < stroke.points.size(); ++i) {
        const auto py = [&](const Point& p) {
          return y + static_cast<int>(std::lround(p.y * scale.y));
        };
        const Point& a = stroke.points[i - 1];
        const Point& b = stroke.points[i];
        line(columnOf(a), py(a), columnOf(b), py(b));
        if (large && stroke.heavy)
          line(columnOf(a) + 1, py(a), columnOf(b) + 1, py(b));
      }
    }
    pen += glyph.advance;
  }
}

}  // namespace tolva

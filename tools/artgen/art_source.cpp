/*
 * Parses two text formats into in-memory art: picture files, made of keyword lines followed by a
 * character grid, and font files, made of a row count and glyph headers each followed by rows of
 * '.' and '#'. LineReader wraps the open file, counts lines and strips carriage returns, so every
 * error raised through fail names the file and line. readPicture handles keywords until it meets
 * "grid", and every line after that belongs to the grid. readFont fills a table of 99 glyph slots,
 * and a "symbols" line reads a second font from the same directory and copies its four glyphs
 * 28-31 in.
 */
#include "tools/artgen/art_source.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tolva::art {
namespace {

// The constructor throws if the file cannot be opened, and number holds the 1-based count of the
// last line read, which fail puts into its message.
struct LineReader {
  std::filesystem::path file;
  std::ifstream in;
  int number = 0;

  explicit LineReader(const std::filesystem::path& f) : file(f), in(f) {
    if (!in)
      throw std::runtime_error(file.string() + ": cannot open");
  }
  bool next(std::string& line) {
    if (!std::getline(in, line))
      return false;
    ++number;
    // Dropping a trailing '\r' makes files with CRLF endings parse the same as LF files.
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    return true;
  }
  // The next line that is neither blank nor a // comment.
  bool nextContent(std::string& line) {
    while (next(line)) {
      const auto first = line.find_first_not_of(" \t");
      // A line is skipped when it holds only spaces and tabs, or when its first non-blank
      // characters are "//". A comment after content on the same line is not removed.
      if (first == std::string::npos || line.compare(first, 2, "//") == 0)
        continue;
      return true;
    }
    return false;
  }
  [[noreturn]] void fail(const std::string& what) const {
    throw std::runtime_error(file.string() + ":" + std::to_string(number) + ": " + what);
  }
};

// Reads the next whitespace-separated integer. A missing or non-numeric word throws with the
// expectation named, for example "pic.txt:4: expected a height".
int readInt(std::istringstream& words, const LineReader& reader, const char* what) {
  int value = 0;
  if (!(words >> value))
    reader.fail(std::string("expected ") + what);
  return value;
}

// Skips leading whitespace and returns everything left, inner spaces included, so names may
// contain spaces. It returns an empty string when nothing is left.
std::string restOfLine(std::istringstream& words) {
  std::string rest;
  std::getline(words >> std::ws, rest);
  return rest;
}

// Consumes every remaining line of the file and skips neither blank nor comment lines, so each
// line is one row. Character i of a line lands at column firstColumn + i. For example, after "at 3
// 2" this is called with 2 and 1, and a first line "..5" puts colour 5 at index (4, 1). Lines past
// the bottom edge are accepted only if they hold nothing but spaces and dots.
void readGridRows(LineReader& reader, PixelGrid& grid, int firstColumn, int firstRow) {
  std::string line;
  int row = firstRow;
  while (reader.next(line)) {
    if (row >= grid.height) {
      if (line.find_first_not_of(" .") == std::string::npos)
        continue;
      reader.fail("grid runs below the picture");
    }
    for (std::size_t i = 0; i < line.size(); ++i) {
      // The location text is built for every character but is used only if the character is
      // rejected.
      const Pixel p =
          pixelFromChar(line[i], reader.file.string() + ":" + std::to_string(reader.number));
      if (p == Transparent)
        continue;
      const int column = firstColumn + static_cast<int>(i);
      // Only non-transparent pixels are checked against the width, so trailing dots or spaces
      // beyond the right edge are accepted.
      if (column >= grid.width)
        reader.fail("grid runs past the right edge");
      grid.set(column, row, p);
    }
    ++row;
  }
}

}  // namespace

// '.' and space are transparent, '#' is 0, '1'-'9' give 1-9, and 'a'-'f' or 'A'-'F' give 10-15.
// Any other character throws, '0' included.
Pixel pixelFromChar(char c, const std::string& where) {
  if (c == '.' || c == ' ')
    return Transparent;
  if (c == '#')
    return 0;
  if (c >= '1' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  throw std::runtime_error(where + ": unknown colour character '" + std::string(1, c) + "'");
}

// The name defaults to the file's stem, and "name" and "card" lines replace it, with the last one
// winning. "at" defaults to column 1, row 1. Keywords may come in any order, but "size" must come
// before "grid", and "grid" ends the header.
PictureSource readPicture(const std::filesystem::path& file) {
  LineReader reader(file);
  PictureSource source;
  source.name = file.stem().string();
  int firstColumn = 1;
  int firstRow = 1;
  std::string line;
  while (reader.nextContent(line)) {
    std::istringstream words(line);
    std::string keyword;
    words >> keyword;
    if (keyword == "name") {
      source.name = restOfLine(words);
    } else if (keyword == "size") {
      source.grid.width = readInt(words, reader, "a width");
      source.grid.height = readInt(words, reader, "a height");
      // Each "size" line refills the grid with Transparent at the new dimensions.
      source.grid.pixels.assign(static_cast<std::size_t>(source.grid.width) *
                                    static_cast<std::size_t>(source.grid.height),
                                Transparent);
    } else if (keyword == "at") {
      firstColumn = readInt(words, reader, "a column");
      firstRow = readInt(words, reader, "a row");
    } else if (keyword == "card") {
      std::string nameColour, bandColour;
      words >> nameColour >> bandColour;
      const std::string where = file.string() + ":" + std::to_string(reader.number);
      // Each colour must be a single character. For example, "card 4 1 Pony Express" gives name
      // colour 4, band colour 1 and the name "Pony Express".
      if (nameColour.size() != 1 || bandColour.size() != 1)
        reader.fail("expected two colours");
      source.isCard = true;
      source.heading = {restOfLine(words), pixelFromChar(nameColour[0], where),
                        pixelFromChar(bandColour[0], where)};
      source.name = source.heading.name;
    } else if (keyword == "grid") {
      if (source.grid.width <= 0 || source.grid.height <= 0)
        reader.fail("grid before size");
      readGridRows(reader, source.grid, firstColumn - 1, firstRow - 1);
      // Returns at once, because readGridRows has already consumed the rest of the file.
      return source;
    } else {
      reader.fail("unknown keyword '" + keyword + "'");
    }
  }
  // Reaching the end without a "grid" line throws. fail never returns, so no return statement is
  // needed.
  reader.fail("no grid");
}

namespace {

// Reads exactly `rows` lines straight after the glyph header, with no skipping of blank or comment
// lines. A shorter line leaves its remaining bits clear, so ".#.#" gives 0x40 | 0x10 = 0x50, and
// an empty line is a row with no pixels.
Glyph readGlyph(LineReader& reader, int rows, int advance) {
  Glyph glyph;
  glyph.advance = advance;
  glyph.defined = true;
  std::string line;
  for (int r = 0; r < rows; ++r) {
    if (!reader.next(line))
      reader.fail("glyph cut short");
    if (line.size() > 8)
      reader.fail("glyph wider than 8 pixels");
    std::uint8_t bits = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '#') {
        bits |= static_cast<std::uint8_t>(0x80u >> i);
      } else if (line[i] != '.') {
        reader.fail("glyph rows hold only '.' and '#'");
      }
    }
    glyph.rows.push_back(bits);
  }
  return glyph;
}

// Copies glyph slots 0-3, codes 28-31, from the symbols font, placing its rows at `offset` and
// clearing the rest. For example, a 9-row font, 7-row symbols and offset 1 fill rows 1-7 and leave
// rows 0 and 8 blank. "rows" must already be set, or the fit check throws. Each copied slot is
// marked defined, so a later header for codes 28-31 throws "defined twice".
void placeSymbols(FontSource& font, const FontSource& symbols, int offset,
                  const LineReader& reader) {
  if (offset < 0 || offset + symbols.rows > font.rows)
    reader.fail("symbols do not fit");
  for (int k = 0; k < 4; ++k) {
    const Glyph& from = symbols.glyphs[k];
    if (!from.defined)
      reader.fail("symbol file lacks a glyph of 28-31");
    Glyph& to = font.glyphs[k];
    to.defined = true;
    to.advance = from.advance;
    to.rows.assign(font.rows, 0);
    for (int r = 0; r < symbols.rows; ++r)
      to.rows[offset + r] = from.rows[r];
  }
}

}  // namespace

// A glyph header is either 'c' followed by an advance, or "char <code> <advance>", and "rows" must
// come before the first glyph. Undefined glyphs are not reported here; encodeFont rejects them.
FontSource readFont(const std::filesystem::path& file) {
  LineReader reader(file);
  FontSource font;
  font.glyphs.resize(CharCount);
  std::string line;
  while (reader.nextContent(line)) {
    std::istringstream words(line);
    int code = 0;
    if (line[0] == '\'') {
      if (line.size() < 3 || line[2] != '\'')
        reader.fail("expected 'c' advance");
      // The unsigned cast turns bytes above 127 into large positive codes, which then fail the
      // 28-126 range check.
      code = static_cast<unsigned char>(line[1]);
      // Resetting the stream to the text after the closing quote lets the shared readInt below
      // read the advance.
      words.str(line.substr(3));
    } else {
      std::string keyword;
      words >> keyword;
      if (keyword == "rows") {
        font.rows = readInt(words, reader, "a row count");
        continue;
      }
      if (keyword == "symbols") {
        std::string name;
        words >> name;
        const int offset = readInt(words, reader, "a row offset");
        // The symbols file is named relative to this font file's directory and is read with the
        // same rules.
        placeSymbols(font, readFont(file.parent_path() / name), offset, reader);
        continue;
      }
      if (keyword != "char")
        reader.fail("unknown keyword '" + keyword + "'");
      code = readInt(words, reader, "a character code");
    }
    if (font.rows <= 0)
      reader.fail("glyph before rows");
    if (code < FirstChar || code > LastChar)
      reader.fail("character outside 28-126");
    const int advance = readInt(words, reader, "an advance width");
    if (font.glyphs[code - FirstChar].defined)
      reader.fail("glyph defined twice");
    font.glyphs[code - FirstChar] = readGlyph(reader, font.rows, advance);
  }
  return font;
}

}  // namespace tolva::art

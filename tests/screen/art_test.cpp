// The linked pictures and fonts keep to their formats, sizes, colours and layouts.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "screen/bitmap_font.h"
#include "screen/picture_catalogue.h"
#include "screen/stroke_font.h"

namespace tolva {
namespace {

struct Pixel {
  int column;
  int row;
  int colour;  // 0 is the base colour
};

// Walks the records the way drawPicture does, failing on any record cut short.
std::vector<Pixel> decode(const Picture& picture) {
  // The length field is little-endian and counts the bytes after itself, so a list whose first two
  // bytes are 4 and 0 must be exactly 6 bytes long.
  const auto& bytes = picture.bytes;
  std::vector<Pixel> pixels;
  EXPECT_GE(bytes.size(), 4u);
  if (bytes.size() < 4)
    return pixels;
  const std::size_t end = 2 + (bytes[0] | (bytes[1] << 8));
  EXPECT_EQ(end, bytes.size()) << "length field disagrees with the data";
  // The colour carries over from record to record until a record sets a new one, so it starts at
  // the base colour.
  int colour = 0;
  std::size_t at = 2;
  // Each record is two bytes, a then b, plus up to two optional bytes. The low seven bits of b
  // give the row, and its top bit says a colour byte follows. The low seven bits of a give the
  // first column, and its top bit says a last-column byte follows.
  while (at < end) {
    const int a = bytes[at++];
    const int b = bytes[at++];
    // Counts the optional bytes this record still needs, so a list that ends inside a record is
    // caught before any of them is read.
    const std::size_t need = ((b & 0x80) ? 1 : 0) + ((a & 0x80) ? 1 : 0);
    if (at + need > end) {
      ADD_FAILURE() << "record split by the end of the list";
      break;
    }
    // The colour byte comes before the last-column byte. For example, bytes 0x85 0x83 0x07 0x09
    // give row 3 in colour 7 over columns 5 to 9.
    if (b & 0x80)
      colour = bytes[at++];
    const int first = a & 0x7F;
    const int last = (a & 0x80) ? bytes[at++] : first;
    // The span runs from the smaller column to the larger, so a record may give its columns right
    // to left.
    for (int column = std::min(first, last); column <= std::max(first, last); ++column) {
      pixels.push_back({column, b & 0x7F, colour});
    }
  }
  return pixels;
}

struct ExpectedPicture {
  std::string_view name;
  int width;
  int height;
  // A picture passes while it uses a subset of these colours, so an unused listed colour is not a
  // failure.
  std::set<int> colours;  // palette colours besides the base colour
};

const std::vector<ExpectedPicture>& expectedCatalogue() {
  // The order must match the catalogue entry for entry: the tests compare by index and expect the
  // small cards to start at index 28.
  static const std::vector<ExpectedPicture> table = {
      {"ArrowUpPicture", 18, 19, {}},
      {"ArrowDownPicture", 18, 18, {}},
      {"ArrowLeftPicture", 25, 14, {}},
      {"ArrowRightPicture", 23, 15, {}},
      {"VersionBannerPicture", 95, 21, {7}},
      {"BlankCardPicture", 96, 96, {8}},
      {"card 0 OUT OF GAS", 96, 96, {1, 4, 9}},
      {"card 1 GASOLINE", 96, 96, {1, 2, 9}},
      {"card 2 FLAT TIRE", 96, 96, {4, 7, 8}},
      {"card 3 SPARE TIRE", 96, 96, {2, 7, 8}},
      {"card 4 ACCIDENT", 96, 96, {4, 7}},
      {"card 5 REPAIRS", 96, 96, {2, 7}},
      {"card 6 STOP!", 96, 96, {4, 7, 12, 14}},
      {"card 7 ROLL!", 96, 96, {2, 7, 10, 14}},
      {"card 8 SPEED LIMIT", 96, 96, {1, 4, 9}},
      {"CardBackPicture", 96, 96, {7, 8}},
      {"card 9 END OF LIMIT", 96, 96, {1, 2, 4, 9}},
      {"card 10 25 KM", 96, 96, {7, 12}},
      {"card 11 50 KM", 96, 96, {7, 12}},
      {"card 12 75 KM", 96, 96, {7, 12}},
      {"card 13 100 KM", 96, 96, {7, 12}},
      {"card 14 200 KM", 96, 96, {7, 12}},
      {"card 15 EXTRA TANK", 96, 96, {1, 2, 4, 9}},
      {"card 16 PUNC-PROOF", 96, 96, {1, 2, 4, 7, 8}},
      {"card 17 DRIVING ACE", 96, 96, {1, 2, 4, 7}},
      {"card 18 RIGHT OF WAY", 96, 96, {1, 2, 4}},
      {"NextButtonPicture", 38, 15, {7}},
      {"LastButtonPicture", 38, 15, {7}},
      {"SmallCardPicture END OF LIMIT", 50, 55, {15, 1, 2, 4, 9}},
      {"SmallCardPicture GASOLINE", 50, 55, {15, 1, 2, 9}},
      {"SmallCardPicture REPAIRS", 50, 55, {15, 2, 7}},
      {"SmallCardPicture ROLL!", 50, 55, {15, 2, 7, 10, 14}},
      {"SmallCardPicture SPARE TIRE", 50, 55, {15, 2, 7, 8}},
      {"HelpButtonPicture", 25, 21, {7}},
      {"OkButtonPicture", 38, 15, {7}},
      {"CancelButtonPicture", 38, 15, {7}},
  };
  return table;
}

TEST(PictureCatalogue, HoldsEveryPictureInStoredOrderWithItsSize) {
  const auto catalogue = pictureCatalogue();
  const auto& expected = expectedCatalogue();
  ASSERT_EQ(catalogue.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Converting to string_view compares the names' text rather than their pointers.
    EXPECT_EQ(std::string_view(catalogue[i].name), expected[i].name) << "entry " << i;
    EXPECT_EQ(catalogue[i].width, expected[i].width) << expected[i].name;
    EXPECT_EQ(catalogue[i].height, expected[i].height) << expected[i].name;
  }
}

// Every decoded pixel must lie within columns 1 to width and rows 1 to height. Rows must never go
// back up. Every colour other than the base colour must appear in the picture's list.
TEST(PictureCatalogue, EveryPictureDecodesWithinItsSizeInItsListedColours) {
  const auto catalogue = pictureCatalogue();
  const auto& expected = expectedCatalogue();
  ASSERT_EQ(catalogue.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(std::string(expected[i].name));
    const auto pixels = decode(*catalogue[i].picture);
    EXPECT_FALSE(pixels.empty());
    std::set<int> used;
    int lastRow = 0;
    for (const Pixel& p : pixels) {
      EXPECT_TRUE(p.column >= 1 && p.column <= expected[i].width) << "column " << p.column;
      EXPECT_TRUE(p.row >= 1 && p.row <= expected[i].height) << "row " << p.row;
      EXPECT_GE(p.row, lastRow) << "records run from the top row down";
      lastRow = p.row;
      if (p.colour != 0)
        used.insert(p.colour);
    }
    for (int colour : used)
      EXPECT_TRUE(expected[i].colours.contains(colour)) << colour;
  }
}

// The card back must cover every one of its pixels in a non-base colour. The blank card leaves
// three pixels undrawn at its top-left and bottom-right corners, while its middle and the middle
// of its left edge are drawn.
TEST(PictureCatalogue, CardBackHasNoBaseColouredPixelAndBlankCardHasCutCorners) {
  for (const Pixel& p : decode(CardBackPicture))
    ASSERT_NE(p.colour, 0);
  const auto blank = decode(BlankCardPicture);
  const auto drawnAt = [&](int column, int row) {
    return std::any_of(blank.begin(), blank.end(),
                       [&](const Pixel& p) { return p.column == column && p.row == row; });
  };
  for (auto [column, row] : {std::pair{1, 1}, {2, 1}, {1, 2}, {96, 96}, {95, 96}, {96, 95}}) {
    EXPECT_FALSE(drawnAt(column, row)) << column << "," << row;
  }
  EXPECT_TRUE(drawnAt(48, 48));
  EXPECT_TRUE(drawnAt(1, 48));
}

TEST(PictureCatalogue, CardFacesAndSmallCardsAreFoundByCode) {
  const auto catalogue = pictureCatalogue();
  for (int code = 0; code < 19; ++code) {
    const auto entry = std::find_if(catalogue.begin(), catalogue.end(), [&](const auto& e) {
      // The space after the number keeps code 1 from matching "card 10 ..." through "card 18 ...".
      return std::string_view(e.name).starts_with("card " + std::to_string(code) + " ");
    });
    ASSERT_NE(entry, catalogue.end()) << code;
    EXPECT_EQ(entry->picture, &cardFacePicture(code));
  }
  // Code 19 gives the blank card rather than a face.
  EXPECT_EQ(&cardFacePicture(19), &BlankCardPicture);
  EXPECT_EQ(std::string_view(catalogue[28].name), "SmallCardPicture END OF LIMIT");
  for (int index = 0; index < SmallCardPictureCount; ++index) {
    // The small cards are found by index in catalogue order, from entry 28 on.
    EXPECT_EQ(&smallCardPicture(index), catalogue[28 + index].picture);
  }
}

struct CardLayout {
  int code;
  // The colour of every pixel in rows up to 12, where the card's name is drawn.
  int nameColour;
  // The colour that every pixel of the band rows must have from column 6 to column 91. The band
  // must be fully drawn there, because undrawn cells stay -1 and fail the check.
  int bandColour;
};

TEST(CardPictures, KeepToTheCardLayout) {
  constexpr CardLayout layouts[] = {
      {0, 4, 0},  {1, 2, 0},  {2, 4, 8},  {3, 2, 0},  {4, 4, 0},  {5, 2, 0},  {6, 4, 0},
      {7, 2, 0},  {8, 4, 0},  {9, 2, 0},  {10, 0, 0}, {11, 0, 0}, {12, 0, 0}, {13, 0, 0},
      {14, 0, 0}, {15, 1, 4}, {16, 1, 4}, {17, 1, 4}, {18, 1, 4},
  };
  constexpr int bandRows[] = {14, 15, 16, 18, 81, 83, 84, 85};
  for (const CardLayout& layout : layouts) {
    SCOPED_TRACE("card " + std::to_string(layout.code));
    const auto pixels = decode(cardFacePicture(layout.code));
    // The grid is 97 by 97 so that 1-based rows and columns up to 96 can index it directly, and -1
    // marks a cell no record drew.
    std::vector<std::vector<int>> grid(97, std::vector<int>(97, -1));
    int nameLeft = INT_MAX;
    for (const Pixel& p : pixels) {
      // Faces stay inside columns 4 to 93 and rows 6 to 94, so they never cover the blank card's
      // border.
      ASSERT_TRUE(p.column >= 4 && p.column <= 93 && p.row >= 6 && p.row <= 94)
          << p.column << "," << p.row << " is on the blank card's border";
      grid[p.row][p.column] = p.colour;
      const bool band =
          std::find(std::begin(bandRows), std::end(bandRows), p.row) != std::end(bandRows);
      if (p.row <= 12) {
        EXPECT_EQ(p.colour, layout.nameColour) << "name pixel " << p.column << "," << p.row;
        nameLeft = std::min(nameLeft, p.column);
      } else if (band) {
        EXPECT_TRUE(p.column >= 6 && p.column <= 91) << "band pixel " << p.column;
      } else {
        EXPECT_TRUE(p.row >= 19 && p.row <= 80) << "artwork pixel " << p.column << "," << p.row;
      }
    }
    // The leftmost name pixel must be at column 6, so every card name starts at the same place.
    EXPECT_EQ(nameLeft, 6);
    for (int row : bandRows) {
      for (int column = 6; column <= 91; ++column) {
        ASSERT_EQ(grid[row][column], layout.bandColour) << "band " << column << "," << row;
      }
    }
  }
}

struct FontMetrics {
  const BitmapFont* font;
  const char* name;
  int rows;
  int spaceWidth;
  int widestAdvance;
};

// The fonts hold the 99 characters from 28 to 126.
constexpr int FirstChar = 28;
constexpr int LastChar = 126;

// Byte 0 holds the row count, and each character then takes an advance byte followed by one byte
// per row. With 14 rows, 'A' (65) has its advance at 1 + 37 * 15 = 556.
int advance(const BitmapFont& font, int c) {
  return font.bytes[1 + (c - FirstChar) * (font.bytes[0] + 1)];
}

std::vector<int> glyphRows(const BitmapFont& font, int c) {
  const int rows = font.bytes[0];
  const auto start =
      font.bytes.begin() + 2 + static_cast<std::ptrdiff_t>(c - FirstChar) * (rows + 1);
  return {start, start + rows};
}

const FontMetrics fontTable[] = {
    {&BoldFont, "BoldFont", 14, 6, 9},
    {&TinyFont, "TinyFont", 9, 4, 6},
    {&BlackletterFont, "BlackletterFont", 14, 6, 9},
    {&SquareFont, "SquareFont", 14, 7, 9},
};

TEST(BitmapFonts, MatchTheFontsTable) {
  for (const FontMetrics& m : fontTable) {
    SCOPED_TRACE(m.name);
    const BitmapFont& font = *m.font;
    // One count byte plus 99 characters of rows + 1 bytes each. For BoldFont that is 1 + 99 * 15 =
    // 1486.
    ASSERT_EQ(font.bytes.size(), 1u + 99u * (m.rows + 1));
    EXPECT_EQ(font.bytes[0], m.rows);
    EXPECT_EQ(advance(font, ' '), m.spaceWidth);
    for (int row : glyphRows(font, ' '))
      EXPECT_EQ(row, 0) << "space draws nothing";
    // The widest advance is taken over every character, the space and the symbols included.
    int widest = 0;
    for (int c = FirstChar; c <= LastChar; ++c) {
      widest = std::max(widest, advance(font, c));
      if (c == ' ')
        continue;
      const auto rows = glyphRows(font, c);
      EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](int r) { return r != 0; }))
          << "character " << c << " has no pixel";
      EXPECT_GT(advance(font, c), 0) << "character " << c;
    }
    EXPECT_EQ(widest, m.widestAdvance);
  }
  EXPECT_EQ(advance(BoldFont, 'A'), 8);
}

// The glyph's pixel rows with the blank rows above and below trimmed away.
std::vector<int> trimmed(std::vector<int> rows) {
  while (!rows.empty() && rows.back() == 0)
    rows.pop_back();
  rows.erase(rows.begin(), std::find_if(rows.begin(), rows.end(), [](int r) { return r != 0; }));
  return rows;
}

TEST(BitmapFonts, SymbolsAreTheSameInEveryFontWithACheckMark) {
  for (int c = 28; c <= 31; ++c) {
    for (const FontMetrics& m : fontTable) {
      // Because the rows are trimmed before comparing, a symbol may sit at a different height in
      // each font but must have the same shape and advance as in BoldFont.
      EXPECT_EQ(trimmed(glyphRows(*m.font, c)), trimmed(glyphRows(BoldFont, c)))
          << m.name << " symbol " << c;
      EXPECT_EQ(advance(*m.font, c), advance(BoldFont, c)) << m.name << " symbol " << c;
    }
  }
  // The check mark rises to the right: its top pixel lies right of its bottom one.
  const auto check = trimmed(glyphRows(TinyFont, 30));
  // Trimming makes the first and last rows non-zero, and both builtins need a non-zero value.
  ASSERT_GE(check.size(), 3u);
  // The comparison reduces to: the highest set bit of the bottom row lies above the lowest set bit
  // of the top row. This holds when the bottom row's leftmost pixel is left of the top row's
  // rightmost pixel, taking higher bits as further left.
  EXPECT_LT(__builtin_clz(static_cast<unsigned>(check.back())),
            32 - 1 - __builtin_ctz(static_cast<unsigned>(check.front())));
}

TEST(BitmapFonts, TinyCapitalsStandInRowsOneToFive) {
  for (int c = 'A'; c <= 'Z'; ++c) {
    const auto rows = glyphRows(TinyFont, c);
    for (int row = 0; row < 9; ++row) {
      // Rows 0, 6, 7 and 8 of every tiny capital must be blank.
      const bool inside = row >= 1 && row <= 5;
      EXPECT_EQ(rows[row] != 0, inside) << static_cast<char>(c) << " row " << row;
    }
  }
}

TEST(BitmapFonts, SquareFontLowerCaseSuitsRunningText) {
  int total = 0;
  for (int c = 'a'; c <= 'z'; ++c)
    total += advance(SquareFont, c);
  // The bounds 6.0 and 7.5 allow a total advance of 156 to 195 over the 26 letters.
  const double average = total / 26.0;
  EXPECT_GE(average, 6.0);
  EXPECT_LE(average, 7.5);
}

struct Extent {
  // The bounds start inverted so that the first line drawn sets all four, and an extent with no
  // lines keeps them inverted.
  int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
  int lines = 0;
};

Extent strokeExtent(int x, int y, std::string_view text, int size) {
  Extent e;
  // strokeText calls the function once for each line segment with its two end points, and the
  // extent grows to include both.
  strokeText(x, y, text, size, [&](int x1, int y1, int x2, int y2) {
    e.left = std::min({e.left, x1, x2});
    e.right = std::max({e.right, x1, x2});
    e.top = std::min({e.top, y1, y2});
    e.bottom = std::max({e.bottom, y1, y2});
    ++e.lines;
  });
  return e;
}

TEST(StrokeFont, CapitalHeightsFollowTheSize) {
  EXPECT_EQ(strokeCapHeight(2), 9);
  EXPECT_EQ(strokeCapHeight(4), 18);
  EXPECT_EQ(strokeCapHeight(5), 22);
  for (int size : {2, 4, 5}) {
    const Extent h = strokeExtent(100, 50, "H", size);
    // The given y is the top of the capitals, and the height counts both the top and bottom rows.
    EXPECT_EQ(h.top, 50) << size;
    EXPECT_EQ(h.bottom - h.top + 1, strokeCapHeight(size)) << size;
  }
}

TEST(StrokeFont, StackedTitleLinesDoNotTouch) {
  // Step is the distance between the two lines' y values at each size.
  for (auto [size, step] : {std::pair{2, 12}, {5, 25}}) {
    const Extent upper = strokeExtent(100, 50, "Tolva", size);
    const Extent lower = strokeExtent(100, 50 + step, "KeruaN", size);
    // Embossed, the upper line's shadow reaches a row lower and the lower line's highlight a
    // row higher; a blank row must still part them.
    EXPECT_GE((lower.top - 1) - (upper.bottom + 1), 2) << "size " << size;
  }
}

TEST(StrokeFont, TextStaysWithinItsMeasuredWidth) {
  for (int size : {2, 4, 5}) {
    const std::string_view text = "Please Enter Your Name: MORE MEMORY PLEASE!! 700";
    const Extent e = strokeExtent(10, 10, text, size);
    EXPECT_GE(e.left, 10);
    EXPECT_LE(e.right, 10 + strokeTextWidth(text, size)) << size;
    // Measuring empty text gives 0, and spaces advance without drawing any line.
    EXPECT_EQ(strokeTextWidth("", size), 0);
    EXPECT_EQ(strokeExtent(0, 0, "   ", size).lines, 0);
  }
}

TEST(StrokeFont, EveryLetterDigitAndMarkHasItsOwnGlyph) {
  const std::string marks = ".,:;!?'\"-+=/()&#%*";
  std::string all;
  for (char c = 'A'; c <= 'Z'; ++c)
    all += c;
  for (char c = 'a'; c <= 'z'; ++c)
    all += c;
  for (char c = '0'; c <= '9'; ++c)
    all += c;
  all += marks;
  std::set<std::vector<int>> drawings;
  for (char c : all) {
    std::vector<int> lines;
    strokeText(0, 0, std::string_view(&c, 1), 4, [&](int x1, int y1, int x2, int y2) {
      lines.insert(lines.end(), {x1, y1, x2, y2});
    });
    EXPECT_FALSE(lines.empty()) << c;
    // Glyphs are compared as their exact lists of end points in drawing order, so two glyphs count
    // as the same only if they draw the same segments in the same order.
    EXPECT_TRUE(drawings.insert(lines).second) << c << " looks like another character";
  }
}

}  // namespace
}  // namespace tolva

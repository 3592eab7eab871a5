// The contact sheet: every picture, every bitmap font and the stroke font on one PNG, at their
// real size and enlarged, to review the art as a player will see it.
//   artsheet <output.png>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "screen/bitmap_font.h"
#include "screen/picture_catalogue.h"
#include "screen/stroke_font.h"
#include "tools/artsheet/decode.h"
#include "tools/png/png.h"

namespace tolva::sheet {
namespace {

constexpr int SheetWidth = 2040;
constexpr int SheetHeight = 4000;  // cut to the height used when saved
constexpr int Paper = 15;
constexpr int Table = 3;  // cards and buttons are shown on a coloured panel, as on the table

// Indexed by the colour number an Image holds, giving the three bytes savePng writes for each
// pixel, so colours must stay within 0-15.
constexpr std::array<std::array<std::uint8_t, 3>, 16> egaPalette = {{
    {0, 0, 0},
    {0, 0, 170},
    {0, 170, 0},
    {0, 170, 170},
    {170, 0, 0},
    {170, 0, 170},
    {170, 85, 0},
    {170, 170, 170},
    {85, 85, 85},
    {85, 85, 255},
    {85, 255, 85},
    {85, 255, 255},
    {255, 85, 85},
    {255, 85, 255},
    {255, 255, 85},
    {255, 255, 255},
}};

// Relies on the "card <index> <name>" titles that the picture catalogue gives card faces.
// Small-card titles begin "SmallCardPicture" and do not match.
bool isCardFace(const CatalogueEntry& entry) {
  return std::string_view(entry.name).starts_with("card ");
}

// A picture as a player sees it: the blank card white, card faces on it, the rest alone.
void drawShown(Image& image, int x, int y, const CatalogueEntry& entry) {
  // The blank card is recognised by its address, not its title.
  const bool blank = entry.picture == &BlankCardPicture;
  if (isCardFace(entry)) {
    // Card faces are drawn over BlankCardPicture so their transparent pixels show the blank card
    // beneath.
    drawPicture(image, x, y, BlankCardPicture, 15);
  }
  drawPicture(image, x, y, *entry.picture, blank ? 15 : 0);
}

void heading(Image& image, int x, int y, std::string_view text) {
  drawText(image, x, y, BoldFont, text, 0);
}

// Every picture at its real size, with its name underneath.
int drawAllAtOneX(Image& image, int top) {
  // The panel has a fixed height whatever the catalogue holds, and the next section starts 310
  // rows below `top`.
  image.fillRect(0, top, SheetWidth - 1, top + 300, Table);
  heading(image, 10, top + 4, "Every picture at 1x, in catalogue order");
  int x = 10, y = top + 26, rowHeight = 0;
  for (const CatalogueEntry& entry : pictureCatalogue()) {
    // Each cell is at least 108 wide to leave room for its label. When a cell would pass the sheet
    // edge, drawing wraps to a new row, moving down by the tallest entry so far plus 8.
    const int cellWidth = std::max(entry.width, 100) + 8;
    if (x + cellWidth > SheetWidth) {
      x = 10;
      y += rowHeight + 8;
      rowHeight = 0;
    }
    drawShown(image, x, y, entry);
    std::string label(entry.name);
    if (label.size() > 22)
      label = label.substr(0, 22);
    drawText(image, x, y + entry.height + 2, TinyFont, label, 0);
    // The extra 12 rows leave room for the label under each picture.
    rowHeight = std::max(rowHeight, entry.height + 12);
    x += cellWidth;
  }
  return top + 310;
}

// Everything again at 3x, so every pixel can be judged.
int drawAllAtThreeX(Image& image, int top) {
  constexpr int Scale = 3;
  // One scratch image is cleared and reused for each picture. The picture is drawn into it, and
  // then its catalogue width and height are enlarged from the scratch's top-left corner.
  Image scratch(100, 100, Table);
  heading(image, 10, top, "At 3x");
  int x = 10, y = top + 20, rowHeight = 0;
  for (const CatalogueEntry& entry : pictureCatalogue()) {
    const int cellWidth = entry.width * Scale + 10;
    if (x + cellWidth > SheetWidth) {
      x = 10;
      y += rowHeight + 10;
      rowHeight = 0;
    }
    scratch.fillRect(0, 0, 99, 99, Table);
    drawShown(scratch, 1, 1, entry);
    // The panel behind each enlarged picture extends 3 pixels beyond it on every side.
    image.fillRect(x - 3, y - 3, x + entry.width * Scale + 2, y + entry.height * Scale + 2, Table);
    image.blitScaled(scratch, 0, 0, entry.width, entry.height, x, y, Scale);
    rowHeight = std::max(rowHeight, entry.height * Scale + 6);
    x += cellWidth;
  }
  // Unlike the 1x section, this section's height depends on how many rows the pictures wrap into.
  return y + rowHeight + 10;
}

// The range is inclusive, so 28-126 gives 99 characters.
std::string characterSet(int from, int to) {
  std::string text;
  for (int c = from; c <= to; ++c)
    text += static_cast<char>(c);
  return text;
}

int drawFont(Image& image, int top, const char* name, const BitmapFont& font) {
  // Lines are one row taller than the font. For a 7-row font, line is 8 and the section ends at
  // top + 24 + 4 + 48 + 12 = top + 88.
  const int line = fontRows(font) + 1;
  heading(image, 10, top, name);
  Image scratch(1000, 3 * line, Paper);
  const std::string all = characterSet(28, 126);
  drawText(scratch, 0, 0, font, all, 0);
  drawText(scratch, 0, line, font, "The quick brown fox jumps over the lazy dog. ROLL! 700 KM", 0);
  // \x1c-\x1f are codes 28-31, the range that a font source's symbols line fills. This line is
  // drawn in colour 4.
  drawText(scratch, 0, 2 * line, font, "\x1e Sound  \x1e Card pop-out  \x1c\x1d\x1f  Tolva Keruan",
           4);
  image.blitScaled(scratch, 0, 0, 1000, 3 * line, 200, top, 1);
  // Half of the set per line at 3x.
  Image big(520, 2 * line, Paper);
  // The first 50 characters go on one line and the remaining 49 on the next, so each 3x line fits
  // the 520-wide scratch.
  drawText(big, 0, 0, font, all.substr(0, 50), 0);
  drawText(big, 0, line, font, all.substr(50), 0);
  image.blitScaled(big, 0, 0, 520, 2 * line, 10, top + 3 * line + 4, 3);
  return top + 3 * line + 4 + 6 * line + 12;
}

// Draws the text three times: a shadow offset down-right in colour 0, a copy offset up-left in the
// colour with bit 3 set (10 for the 2 used here), and the text itself last so it stays on top.
void emboss(Image& image, int x, int y, std::string_view text, int size, int colour) {
  const auto draw = [&](int dx, int dy, int c) {
    strokeText(x + dx, y + dy, text, size,
               [&](int x1, int y1, int x2, int y2) { image.line(x1, y1, x2, y2, c); });
  };
  draw(1, 1, 0);
  draw(-1, -1, colour | 8);
  draw(0, 0, colour);
}

int drawStrokeFont(Image& image, int top) {
  heading(image, 10, top, "Stroke font, sizes 2, 4 and 5");
  int y = top + 24;
  // Each pair is a stroke size and the vertical step between the two embossed words.
  const std::array<std::pair<int, int>, 3> sizes = {{{2, 12}, {4, 22}, {5, 25}}};
  for (const auto& [size, step] : sizes) {
    Image scratch(1000, 160, Paper);
    emboss(scratch, 10, 4, "Tolva", size, 2);
    emboss(scratch, 10, 4 + step, "KeruaN", size, 2);
    const int cap = strokeCapHeight(size);
    strokeText(200, 4, "ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789", size,
               [&](int x1, int y1, int x2, int y2) { scratch.line(x1, y1, x2, y2, 0); });
    strokeText(200, 8 + cap * 3 / 2, "abcdefghijklmnopqrstuvwxyz .,:;!?'\"-+=/()&#%*", size,
               [&](int x1, int y1, int x2, int y2) { scratch.line(x1, y1, x2, y2, 0); });
    strokeText(200, 12 + cap * 3, "Please Enter Your Name:  MORE MEMORY PLEASE!!  Distance Cards",
               size, [&](int x1, int y1, int x2, int y2) { scratch.line(x1, y1, x2, y2, 4); });
    // The height covers the three sample lines, the last of which starts at 12 + 3 cap.
    // titleHeight covers the two embossed words, the second placed `step` below the first.
    const int height = 16 + cap * 9 / 2;
    const int titleHeight = 10 + step + cap;
    image.blitScaled(scratch, 0, 0, 1000, height, 10, y, 1);
    // The leftmost 200 columns, which hold the embossed words, are shown again at 3x to the right
    // of the full-size copy.
    image.blitScaled(scratch, 0, 0, 200, titleHeight, 1020, y, 3);
    // Moves down by whichever copy is taller, the full-size one or the enlarged title.
    y += std::max(height, titleHeight * 3) + 10;
  }
  return y;
}

// Saves the top `height` rows.
bool savePng(const Image& image, int height, const char* path) {
  // Three bytes per pixel, written row by row, for only the top `height` rows.
  std::vector<std::uint8_t> pixels;
  pixels.reserve(static_cast<std::size_t>(image.width()) * height * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const auto& rgb = egaPalette[image.at(x, y)];
      pixels.insert(pixels.end(), rgb.begin(), rgb.end());
    }
  }
  return saveRgbPng(pixels, image.width(), height, path);
}

}  // namespace
}  // namespace tolva::sheet

int main(int argc, char** argv) {
  using namespace tolva;
  using namespace tolva::sheet;
  if (argc != 2) {
    std::fprintf(stderr, "usage: artsheet <output.png>\n");
    return 2;
  }
  // The sheet starts filled with Paper, and each section returns the y where the next one begins.
  Image image(SheetWidth, SheetHeight, Paper);
  int y = drawAllAtOneX(image, 0);
  y = drawAllAtThreeX(image, y);
  y = drawFont(image, y, "BoldFont", BoldFont);
  y = drawFont(image, y, "TinyFont", TinyFont);
  y = drawFont(image, y, "BlackletterFont", BlackletterFont);
  y = drawFont(image, y, "SquareFont", SquareFont);
  y = drawStrokeFont(image, y);
  // Sections do not check the sheet's height, so y can pass SheetHeight. The saved height is
  // clamped to it.
  if (!savePng(image, std::min(y, SheetHeight), argv[1])) {
    std::fprintf(stderr, "artsheet: cannot write %s: %s\n", argv[1], pngError());
    return 1;
  }
  return 0;
}

/*
 * Checks the planar image buffers: their header, saving a screen rectangle left-aligned, putting
 * it back under each combine mode, and cutting and pasting rectangles between buffers. A buffer
 * holds the row count and bytes per row as little-endian words in bytes 0..3 and the last column's
 * mask in byte 4. Then come planes 3 down to 0, with bit 7 as the leftmost pixel, and one extra
 * byte counted in the size. The helpers read a buffer or a screen page into a Grid. Most tests
 * loop over all eight bit offsets and Widths on pages refilled with noise, so shift and mask
 * errors show.
 */
#include "screen/screen_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "screen/display_memory.h"
#include "screen/drawing.h"
#include "screen/drawing_settings.h"

namespace tolva {
namespace {

// A left-aligned pixel grid, the reference the image buffers are checked against.
using Grid = std::vector<std::vector<int>>;

// Colour of pixel (x, y) of an image buffer, read straight from its planes.
int imagePixel(std::span<const std::uint8_t> image, int x, int y) {
  const int rows = image[0] | (image[1] << 8);
  const int bytesPerRow = image[2] | (image[3] << 8);
  const int planeBytes = rows * bytesPerRow;
  int colour = 0;
  for (int plane = 0; plane < 4; ++plane) {
    // Plane data starts at byte 5, highest plane first. For example, x = 10 reads bit 5 of the
    // row's second byte.
    const std::uint8_t byte = image[5 + (3 - plane) * planeBytes + y * bytesPerRow + x / 8];
    colour |= ((byte >> (7 - x % 8)) & 1) << plane;
  }
  return colour;
}

Grid screenGrid(int page, int x1, int y1, int x2, int y2) {
  Grid grid;
  for (int y = y1; y <= y2; ++y) {
    auto& row = grid.emplace_back();
    for (int x = x1; x <= x2; ++x)
      row.push_back(displayMemory().pixel(page, x, y));
  }
  return grid;
}

Grid imageGrid(std::span<const std::uint8_t> image, int width, int rows) {
  Grid grid(static_cast<std::size_t>(rows));
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < width; ++x)
      grid[y].push_back(imagePixel(image, x, y));
  }
  return grid;
}

// Fills both pages with colours that differ from pixel to pixel and from plane
// to plane, so that any shift or mask error shows.
void fillNoise() {
  std::uint32_t state = 12345;
  for (auto& plane : displayMemory().planes) {
    for (auto& byte : plane) {
      // A linear congruential step; bits 16..23 of the state become the byte.
      state = state * 1103515245u + 12345u;
      byte = static_cast<std::uint8_t>(state >> 16);
    }
  }
}

class ScreenImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fillNoise();
    resetDrawingSettings();
  }
  void TearDown() override { resetDrawingSettings(); }
};

// Widths below, at and just over one and two bytes, plus wider runs of 30 and 64.
constexpr int Widths[] = {1, 2, 7, 8, 9, 15, 16, 17, 30, 64};

TEST(ScreenImageHeader, SizesAndMasksFollowTheRectangle) {
  struct Case {
    int x1, x2, rows, bytesPerRow, lastMask;
  };
  // The mask covers the used pixels of the last byte and depends only on the width. For example,
  // 3..12 is 10 pixels in two bytes with two pixels in the second, giving 0xC0, and 8..16 is 9
  // pixels, giving 0x80.
  for (const Case& c : {Case{5, 5, 3, 1, 0x80}, Case{8, 15, 3, 1, 0xFF}, Case{8, 16, 3, 2, 0x80},
                        Case{3, 12, 3, 2, 0xC0}, Case{0, 639, 3, 80, 0xFF}}) {
    ScreenImage image(c.x1, 10, c.x2, 12);
    // The size is known from the constructor; the row count, bytes per row and mask are read after
    // saving.
    EXPECT_EQ(image.bytes().size(), 5u + 4u * c.rows * c.bytesPerRow + 1u);
    saveScreenImage(c.x1, 10, c.x2, 12, image.bytes());
    EXPECT_EQ(image.rows(), c.rows);
    EXPECT_EQ(image.bytesPerRow(), c.bytesPerRow);
    EXPECT_EQ(image.bytes()[4], c.lastMask);
    EXPECT_EQ(image.width(), c.x2 - c.x1 + 1);
  }
  // The full 80-byte width over 175 rows: 5 + 4 x 175 x 80 + 1 = 56006 bytes.
  EXPECT_EQ(ImageSize(0, 0, 639, 174), 5u + 4u * 175u * 80u + 1u);
}

TEST_F(ScreenImageTest, SaveTakesTheRectangleLeftAlignedAtEveryBitOffset) {
  for (int x1 = 16; x1 < 24; ++x1) {
    for (int width : Widths) {
      const int x2 = x1 + width - 1;
      ScreenImage image(x1, 3, x2, 6);
      saveScreenImage(x1, 3, x2, 6, image.bytes());
      ASSERT_EQ(imageGrid(image.bytes(), width, 4), screenGrid(0, x1, 3, x2, 6))
          << "x1 " << x1 << " width " << width;
      // Bits past the width in each row's last byte must be saved as 0.
      const int padding = image.bytesPerRow() * 8;
      for (int y = 0; y < 4; ++y) {
        for (int x = width; x < padding; ++x)
          ASSERT_EQ(imagePixel(image.bytes(), x, y), 0);
      }
    }
  }
}

TEST_F(ScreenImageTest, PutWritesExactlyTheImagePixelsAtEveryBitOffset) {
  struct Mode {
    std::uint8_t mode;
    int (*combine)(int screen, int stored);
  };
  // Flags combine: PutOr with PutInverted ORs the screen with the inverted image.
  const Mode modes[] = {
      {PutCopy, [](int, int v) { return v; }},
      {PutInverted, [](int, int v) { return 15 - v; }},
      {PutXor, [](int s, int v) { return s ^ v; }},
      {PutAnd, [](int s, int v) { return s & v; }},
      {PutOr | PutInverted, [](int s, int v) { return s | (15 - v); }},
  };
  for (const Mode& m : modes) {
    for (int x = 40; x < 48; ++x) {
      for (int width : Widths) {
        // Refills the same noise so each put starts from an identical screen.
        SetUp();
        ScreenImage image(3, 20, 3 + width - 1, 23);
        saveScreenImage(3, 20, 3 + width - 1, 23, image.bytes());
        const Grid stored = imageGrid(image.bytes(), width, 4);
        // A window wider than the image, rows 1..6 and columns 30..130, so stray writes beside the
        // image show. The image put at (x, 2) covers grid row 1 + y and column x - 30 + i.
        Grid expected = screenGrid(0, 30, 1, 130, 6);
        for (int y = 0; y < 4; ++y) {
          for (int i = 0; i < width; ++i) {
            int& pixel = expected[1 + y][x - 30 + i];
            pixel = m.combine(pixel, stored[y][i]);
          }
        }
        putScreenImage(x, 2, image.bytes(), m.mode);
        ASSERT_EQ(screenGrid(0, 30, 1, 130, 6), expected)
            << "mode " << int{m.mode} << " x " << x << " width " << width;
      }
    }
  }
}

TEST_F(ScreenImageTest, InvertedThenPlainCopyRestoresTheRectangle) {
  const DisplayMemory before = displayMemory();
  ScreenImage image(5, 10, 77, 30);
  saveScreenImage(5, 10, 77, 30, image.bytes());
  // Inverting gives each pixel 15 - v; copying the saved image back must then restore every plane
  // byte.
  putScreenImage(5, 10, image.bytes(), PutInverted);
  EXPECT_EQ(displayMemory().pixel(0, 5, 10), 15 - before.pixel(0, 5, 10));
  putScreenImage(5, 10, image.bytes(), PutCopy);
  EXPECT_EQ(displayMemory().planes, before.planes);
}

TEST_F(ScreenImageTest, ExclusiveOrTwiceRestoresTheScreen) {
  const DisplayMemory before = displayMemory();
  ScreenImage image(0, 0, 50, 5);
  saveScreenImage(0, 0, 50, 5, image.bytes());
  putScreenImage(13, 7, image.bytes(), PutXor);
  putScreenImage(13, 7, image.bytes(), PutXor);
  EXPECT_EQ(displayMemory().planes, before.planes);
}

TEST_F(ScreenImageTest, ImagesUseTheDrawingPage) {
  ScreenImage image(0, 0, 15, 3);
  // Both the save and the put follow the drawing page, leaving page 0 alone.
  selectDrawingPage(1);
  saveScreenImage(0, 0, 15, 3, image.bytes());
  EXPECT_EQ(imageGrid(image.bytes(), 16, 4), screenGrid(1, 0, 0, 15, 3));
  const Grid page0 = screenGrid(0, 0, 10, 15, 13);
  putScreenImage(0, 10, image.bytes(), PutCopy);
  EXPECT_EQ(screenGrid(1, 0, 10, 15, 13), imageGrid(image.bytes(), 16, 4));
  EXPECT_EQ(screenGrid(0, 0, 10, 15, 13), page0);
}

TEST_F(ScreenImageTest, CopyCutsARectangleOutOfAnImageAtEveryBitOffset) {
  ScreenImage source(3, 0, 100, 9);
  saveScreenImage(3, 0, 100, 9, source.bytes());
  // Source column 0 is screen x 3; the cuts below use the image's own coordinates.
  const Grid whole = imageGrid(source.bytes(), 98, 10);
  for (int x1 = 8; x1 < 16; ++x1) {
    for (int width : Widths) {
      const int x2 = x1 + width - 1;
      ScreenImage part(x1, 2, x2, 7);
      copyImageRect(x1, 2, x2, 7, part.bytes(), source.bytes());
      Grid expected;
      for (int y = 2; y <= 7; ++y)
        expected.emplace_back(&whole[y][x1], &whole[y][x2] + 1);
      ASSERT_EQ(imageGrid(part.bytes(), width, 6), expected) << x1 << " " << width;
      // The cut is left-aligned, so its mask comes from the width alone. For example, width 9
      // gives 0xFF << 7 & 0xFF = 0x80.
      EXPECT_EQ(part.bytes()[4], 0xFF << (7 - (x2 - x1) % 8) & 0xFF);
    }
  }
}

TEST_F(ScreenImageTest, PasteKeepsTheDestinationAroundThePastedRectangle) {
  ScreenImage destination(0, 0, 99, 9);
  saveScreenImage(0, 0, 99, 9, destination.bytes());
  const Grid before = imageGrid(destination.bytes(), 100, 10);
  for (int x = 8; x < 16; ++x) {
    for (int width : Widths) {
      ScreenImage piece(200, 20, 200 + width - 1, 23);
      saveScreenImage(200, 20, 200 + width - 1, 23, piece.bytes());
      ScreenImage target(0, 0, 99, 9);
      // A fresh copy of the destination each time, so every paste lands on the same bytes.
      std::copy(destination.bytes().begin(), destination.bytes().end(), target.bytes().begin());
      pasteImageRect(x, 3, piece.bytes(), target.bytes());
      Grid expected = before;
      const Grid pasted = imageGrid(piece.bytes(), width, 4);
      for (int y = 0; y < 4; ++y) {
        for (int i = 0; i < width; ++i)
          expected[3 + y][x + i] = pasted[y][i];
      }
      ASSERT_EQ(imageGrid(target.bytes(), 100, 10), expected) << x << " " << width;
    }
  }
}

TEST_F(ScreenImageTest, AnImageSavedAtOneXGoesBackAtAnother) {
  const Grid saved = screenGrid(0, 3, 30, 12, 33);
  const Grid left = screenGrid(0, 0, 30, 7, 33);
  const Grid right = screenGrid(0, 18, 30, 30, 33);
  ScreenImage image(3, 30, 12, 33);
  saveScreenImage(3, 30, 12, 33, image.bytes());
  // Saved from bit offset 3 and put at x 8, a byte boundary; the columns on either side of 8..17
  // must keep their pixels.
  putScreenImage(8, 30, image.bytes(), PutCopy);
  EXPECT_EQ(screenGrid(0, 8, 30, 17, 33), saved);
  EXPECT_EQ(screenGrid(0, 0, 30, 7, 33), left);
  EXPECT_EQ(screenGrid(0, 18, 30, 30, 33), right);
}

}  // namespace
}  // namespace tolva

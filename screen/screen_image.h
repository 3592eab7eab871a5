#pragma once
// Saved screen rectangles (`ScreenImage`): a 5-byte header (rows, bytesPerRow, lastMask) and
// four bit planes, plane 3 first, rows left-aligned so an image can be put back at any x.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace tolva {

enum ImagePutMode : std::uint8_t {
  PutCopy = 0x00,
  PutAnd = 0x08,
  PutOr = 0x10,
  PutXor = 0x18,
  PutInverted = 0x80,  // combined with one of the above: colour c shows as 15 - c
};

// The buffer size the graphics layer asks for a rectangle (one byte more than the image uses).
std::size_t ImageSize(int x1, int y1, int x2, int y2);

// An owned image buffer of ImageSize bytes. Allocation goes through operator new, so a failure
// reaches the program's memory-failure screen.
class ScreenImage {
 public:
  ScreenImage() = default;
  explicit ScreenImage(std::size_t size);
  ScreenImage(int x1, int y1, int x2, int y2) : ScreenImage(ImageSize(x1, y1, x2, y2)) {}

  std::span<std::uint8_t> bytes() { return {data_.get(), size_}; }
  std::span<const std::uint8_t> bytes() const { return {data_.get(), size_}; }
  bool empty() const { return size_ == 0; }
  int rows() const;
  int bytesPerRow() const;
  int width() const;  // pixels per row

 private:
  std::unique_ptr<std::uint8_t[]> data_;
  std::size_t size_ = 0;
};

void saveScreenImage(int x1, int y1, int x2, int y2, std::span<std::uint8_t> image);
void putScreenImage(int x, int y, std::span<const std::uint8_t> image, std::uint8_t mode);
void copyImageRect(int x1, int y1, int x2, int y2, std::span<std::uint8_t> dst,
                   std::span<const std::uint8_t> src);
void pasteImageRect(int x, int y, std::span<const std::uint8_t> src, std::span<std::uint8_t> dst);

}  // namespace tolva

#include "screen/screen_image.h"

#include <algorithm>
#include <bit>

#include "screen/display_memory.h"
#include "screen/drawing.h"

namespace tolva {

namespace {

constexpr std::size_t HeaderBytes = 5;

struct ImageHeader {
  int rows = 0;
  int bytesPerRow = 0;
  std::uint8_t lastMask = 0xFF;

  static ImageHeader forRect(int x1, int y1, int x2, int y2) {
    return {y2 - y1 + 1, (x2 - x1) / 8 + 1, static_cast<std::uint8_t>(0xFF << (7 - (x2 - x1) % 8))};
  }
  static ImageHeader read(std::span<const std::uint8_t> image) {
    return {image[0] | (image[1] << 8), image[2] | (image[3] << 8), image[4]};
  }
  void write(std::span<std::uint8_t> image) const {
    image[0] = static_cast<std::uint8_t>(rows);
    image[1] = static_cast<std::uint8_t>(rows >> 8);
    image[2] = static_cast<std::uint8_t>(bytesPerRow);
    image[3] = static_cast<std::uint8_t>(bytesPerRow >> 8);
    image[4] = lastMask;
  }
  [[nodiscard]] int width() const { return (bytesPerRow - 1) * 8 + std::popcount(lastMask); }
  [[nodiscard]] bool wholeBytes() const { return lastMask == 0xFF; }
  [[nodiscard]] std::size_t planeBytes() const {
    return static_cast<std::size_t>(rows) * static_cast<std::size_t>(bytesPerRow);
  }
  // Offset of row y of the image's plane k (planes are stored 3, 2, 1, 0).
  [[nodiscard]] std::size_t rowOffset(int plane, int y) const {
    return HeaderBytes + static_cast<std::size_t>(3 - plane) * planeBytes() +
           static_cast<std::size_t>(y) * static_cast<std::size_t>(bytesPerRow);
  }
};

// Takes the pixels from bit position x of `source` into the left-aligned image row `out`. Every
// image byte but the last is made of two source bytes; the last takes the byte after it only
// when that byte holds pixels of the image, so nothing past the row is read.
void extractRow(const std::uint8_t* source, int x, const ImageHeader& header, std::uint8_t* out) {
  const int shift = x & 7;
  const int last = header.bytesPerRow - 1;
  source += x >> 3;
  if (shift == 0) {
    std::copy_n(source, header.bytesPerRow, out);
    out[last] &= header.lastMask;
    return;
  }
  for (int j = 0; j < last; ++j) {
    out[j] = static_cast<std::uint8_t>((source[j] << shift) | (source[j + 1] >> (8 - shift)));
  }
  unsigned value = static_cast<unsigned>(source[last]) << shift;
  if (shift + header.width() > 8 * header.bytesPerRow) {
    value |= source[last + 1] >> (8 - shift);
  }
  out[last] = static_cast<std::uint8_t>(value & header.lastMask);
}

// One destination byte: the pixels of `mask` take the matching bits of `value` under the raster
// operation `Op`. The operation is a template argument so that the row loops carry no switch.
template <std::uint8_t Op>
void combineBytes(std::uint8_t& byte, std::uint8_t value, std::uint8_t mask) {
  value &= mask;
  if constexpr (Op == PutAnd) {
    byte &= static_cast<std::uint8_t>(value | ~mask);
  } else if constexpr (Op == PutOr) {
    byte |= value;
  } else if constexpr (Op == PutXor) {
    byte ^= value;
  } else {
    byte = static_cast<std::uint8_t>((byte & ~mask) | value);
  }
}

// Each image byte lands across two destination bytes: its high part at `first + j`, the rest
// in the byte after, which is touched only when some of the image's pixels fall there.
template <std::uint8_t Op>
void insertShiftedRow(const std::uint8_t* in, int x, const ImageHeader& header, std::uint8_t invert,
                      std::uint8_t* dest) {
  const int shift = x & 7;
  const int last = header.bytesPerRow - 1;
  dest += x >> 3;
  if (shift == 0) {
    for (int j = 0; j < last; ++j) {
      combineBytes<Op>(dest[j], in[j] ^ invert, 0xFF);
    }
  } else {
    const auto highMask = static_cast<std::uint8_t>(0xFF >> shift);
    for (int j = 0; j < last; ++j) {
      const auto value = static_cast<unsigned>(in[j] ^ invert);
      combineBytes<Op>(dest[j], static_cast<std::uint8_t>(value >> shift), highMask);
      combineBytes<Op>(dest[j + 1], static_cast<std::uint8_t>(value << (8 - shift)),
                       static_cast<std::uint8_t>(~highMask));
    }
  }
  const unsigned wideValue = (static_cast<unsigned>(in[last] ^ invert) << 8) >> shift;
  const unsigned wideMask = (static_cast<unsigned>(header.lastMask) << 8) >> shift;
  combineBytes<Op>(dest[last], static_cast<std::uint8_t>(wideValue >> 8),
                   static_cast<std::uint8_t>(wideMask >> 8));
  if ((wideMask & 0xFF) != 0) {
    combineBytes<Op>(dest[last + 1], static_cast<std::uint8_t>(wideValue),
                     static_cast<std::uint8_t>(wideMask));
  }
}

// Writes the left-aligned image row `in` into `dest` from bit position x on; every pixel of the
// destination outside the image's width keeps its value.
void insertRow(const std::uint8_t* in, int x, const ImageHeader& header, std::uint8_t mode,
               std::uint8_t* dest) {
  const auto invert = static_cast<std::uint8_t>((mode & PutInverted) != 0 ? 0xFF : 0x00);
  const bool wholeBytes = (x & 7) == 0 && header.wholeBytes();
  if (wholeBytes && (mode & PutXor) == PutCopy) {
    if (invert == 0) {
      std::copy_n(in, header.bytesPerRow, dest + (x >> 3));
    } else {
      std::transform(in, in + header.bytesPerRow, dest + (x >> 3),
                     [](std::uint8_t byte) { return static_cast<std::uint8_t>(~byte); });
    }
    return;
  }
  switch (mode & PutXor) {
    case PutAnd:
      insertShiftedRow<PutAnd>(in, x, header, invert, dest);
      break;
    case PutOr:
      insertShiftedRow<PutOr>(in, x, header, invert, dest);
      break;
    case PutXor:
      insertShiftedRow<PutXor>(in, x, header, invert, dest);
      break;
    default:
      insertShiftedRow<PutCopy>(in, x, header, invert, dest);
      break;
  }
}

std::uint8_t* screenRow(int plane, int y) {
  return &displayMemory().at(drawingPage(), plane, y, 0);
}

}  // namespace

std::size_t ImageSize(int x1, int y1, int x2, int y2) {
  return HeaderBytes + 4 * ImageHeader::forRect(x1, y1, x2, y2).planeBytes() + 1;
}

ScreenImage::ScreenImage(std::size_t size)
    : data_(std::make_unique<std::uint8_t[]>(size)), size_(size) {}

int ScreenImage::rows() const {
  return size_ < HeaderBytes ? 0 : ImageHeader::read(bytes()).rows;
}

int ScreenImage::bytesPerRow() const {
  return size_ < HeaderBytes ? 0 : ImageHeader::read(bytes()).bytesPerRow;
}

int ScreenImage::width() const {
  return size_ < HeaderBytes ? 0 : ImageHeader::read(bytes()).width();
}

void saveScreenImage(int x1, int y1, int x2, int y2, std::span<std::uint8_t> image) {
  const ImageHeader header = ImageHeader::forRect(x1, y1, x2, y2);
  header.write(image);
  for (int plane = 3; plane >= 0; --plane) {
    for (int row = 0; row < header.rows; ++row) {
      extractRow(screenRow(plane, y1 + row), x1, header, &image[header.rowOffset(plane, row)]);
    }
  }
}

void putScreenImage(int x, int y, std::span<const std::uint8_t> image, std::uint8_t mode) {
  const ImageHeader header = ImageHeader::read(image);
  for (int plane = 3; plane >= 0; --plane) {
    for (int row = 0; row < header.rows; ++row) {
      if (y + row < 0 || y + row >= ScreenHeight) {
        continue;  // rows beyond the screen's edge are cut off
      }
      insertRow(&image[header.rowOffset(plane, row)], x, header, mode, screenRow(plane, y + row));
    }
  }
  displayMemory().touch();
}

void copyImageRect(int x1, int y1, int x2, int y2, std::span<std::uint8_t> dst,
                   std::span<const std::uint8_t> src) {
  const ImageHeader source = ImageHeader::read(src);
  const ImageHeader header = ImageHeader::forRect(x1, y1, x2, y2);
  header.write(dst);
  for (int plane = 3; plane >= 0; --plane) {
    for (int row = 0; row < header.rows; ++row) {
      extractRow(&src[source.rowOffset(plane, y1 + row)], x1, header,
                 &dst[header.rowOffset(plane, row)]);
    }
  }
}

void pasteImageRect(int x, int y, std::span<const std::uint8_t> src, std::span<std::uint8_t> dst) {
  const ImageHeader header = ImageHeader::read(src);
  const ImageHeader destination = ImageHeader::read(dst);
  for (int plane = 3; plane >= 0; --plane) {
    for (int row = 0; row < header.rows; ++row) {
      insertRow(&src[header.rowOffset(plane, row)], x, header, PutCopy,
                &dst[destination.rowOffset(plane, y + row)]);
    }
  }
}

}  // namespace tolva

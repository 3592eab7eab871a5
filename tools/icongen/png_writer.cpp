/*
 * Builds a PNG file in memory. encodePng writes the signature and the IHDR, PLTE and tRNS chunks,
 * prefixes each pixel row with a filter byte and passes the rows to zlibCompress, whose output
 * becomes the single IDAT chunk. zlibCompress emits one final deflate block with the fixed codes:
 * it finds repeats through hash chains, writes them with writeSymbol and writeMatch into a
 * BitWriter, then appends the Adler-32 checksum. appendChunk frames every chunk with its
 * big-endian length and a CRC over type and data.
 */
#include "tools/icongen/png_writer.h"

#include <algorithm>
#include <string_view>

namespace tolva::icon {
namespace {

// Deflate's bit stream: least significant bit first, Huffman codes most significant bit first.
class BitWriter {
 public:
  void bits(std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) {
      put((value >> i) & 1u);
    }
  }
  void code(std::uint32_t value, int length) {
    for (int i = length - 1; i >= 0; --i) {
      put((value >> i) & 1u);
    }
  }
  std::vector<std::uint8_t> finish() { return std::move(bytes_); }

 private:
  void put(std::uint32_t bit) {
    // A new byte starts zeroed, so the unused high bits of the last byte stay 0 as padding, and
    // the checksum appended after finish starts on a byte boundary.
    if (used_ == 0) {
      bytes_.push_back(0);
    }
    bytes_.back() |= static_cast<std::uint8_t>(bit << used_);
    used_ = (used_ + 1) % 8;
  }
  std::vector<std::uint8_t> bytes_;
  int used_ = 0;
};

constexpr std::array<int, 29> LengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                            15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                            67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> LengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                             2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> DistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> DistanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                               6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr int MinMatch = 3;
constexpr int MaxMatch = 258;
constexpr int Window = 32768;
constexpr int ChainLimit = 128;

// The fixed literal/length code of `symbol` (0-287).
void writeSymbol(BitWriter& out, int symbol) {
  if (symbol < 144) {
    // E.g. symbol 65 is written as the 8 bits of 0x71, most significant first.
    out.code(0x30 + symbol, 8);
  } else if (symbol < 256) {
    out.code(0x190 + symbol - 144, 9);
  } else if (symbol < 280) {
    out.code(symbol - 256, 7);
  } else {
    out.code(0xC0 + symbol - 280, 8);
  }
}

// Index of the last table entry not above `value`.
template <std::size_t N>
int bucket(const std::array<int, N>& bases, int value) {
  // upper_bound finds the first entry above value: for 20 in LengthBase that is 23 at index 13, so
  // 12 (base 19) is returned. Values below the first entry would give -1; lengths here are at
  // least 3 and distances at least 1.
  return static_cast<int>(std::upper_bound(bases.begin(), bases.end(), value) - bases.begin()) - 1;
}

void writeMatch(BitWriter& out, int length, int distance) {
  // For length 20 and distance 100 this writes symbol 269 with 2 extra bits holding 1, then the
  // 5-bit code 13 (base 97) with 5 extra bits holding 3.
  const int l = bucket(LengthBase, length);
  writeSymbol(out, 257 + l);
  out.bits(length - LengthBase[l], LengthExtra[l]);
  const int d = bucket(DistanceBase, distance);
  out.code(d, 5);
  out.bits(distance - DistanceBase[d], DistanceExtra[d]);
}

std::uint32_t adler32(std::span<const std::uint8_t> data) {
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (std::uint8_t byte : data) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

std::uint32_t crc32(std::span<const std::uint8_t> data) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::uint8_t byte : data) {
    crc ^= byte;
    for (int k = 0; k < 8; ++k) {
      // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the constant is
      // applied only then.
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
  }
  return crc ^ 0xFFFFFFFFu;
}

void appendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    out.push_back(static_cast<std::uint8_t>(value >> shift));
  }
}

void appendChunk(std::vector<std::uint8_t>& file, std::string_view type,
                 std::span<const std::uint8_t> data) {
  appendBigEndian(file, static_cast<std::uint32_t>(data.size()));
  // The CRC covers type and data but not the length.
  std::vector<std::uint8_t> body(type.begin(), type.end());
  body.insert(body.end(), data.begin(), data.end());
  file.insert(file.end(), body.begin(), body.end());
  appendBigEndian(file, crc32(body));
}

}  // namespace

std::vector<std::uint8_t> zlibCompress(std::span<const std::uint8_t> data) {
  BitWriter out;
  out.bits(0x78, 8);  // zlib's header: deflate with a 32 KB window
  out.bits(0x01, 8);
  out.bits(1, 1);  // the final block
  out.bits(1, 2);  // compressed with the fixed codes
  // Earlier positions with the same next three bytes, newest first, through `previous`.
  std::vector<int> head(1 << 16, -1);
  std::vector<int> previous(data.size(), -1);
  const int size = static_cast<int>(data.size());
  // Hashing three bytes can collide; the byte comparison below measures the real match, so a
  // collision only yields a short or zero length.
  auto key = [&](int at) { return (data[at] << 8 ^ data[at + 1] << 4 ^ data[at + 2]) & 0xFFFF; };
  auto remember = [&](int at) {
    // key reads at + 2, so positions with fewer than three bytes left are never hashed.
    if (at + MinMatch <= size) {
      previous[at] = head[key(at)];
      head[key(at)] = at;
    }
  };
  for (int at = 0; at < size;) {
    int bestLength = 0;
    int bestDistance = 0;
    if (at + MinMatch <= size) {
      int chain = ChainLimit;
      // Candidates come newest first and only a longer one replaces the best, so ties keep the
      // nearest. At most 128 are tried, and none farther than 32768 back.
      for (int from = head[key(at)]; from >= 0 && at - from <= Window && chain-- > 0;
           from = previous[from]) {
        int length = 0;
        // A match may run into the bytes it is copying: in a run of zeros, position 1 matches
        // position 0 at distance 1 for up to 258 bytes.
        while (length < MaxMatch && at + length < size &&
               data[from + length] == data[at + length]) {
          ++length;
        }
        if (length > bestLength) {
          bestLength = length;
          bestDistance = at - from;
        }
      }
    }
    if (bestLength >= MinMatch) {
      writeMatch(out, bestLength, bestDistance);
      // Every position inside the match is hashed too, so later matches can start there.
      for (int k = 0; k < bestLength; ++k) {
        remember(at + k);
      }
      at += bestLength;
    } else {
      writeSymbol(out, data[at]);
      remember(at);
      ++at;
    }
  }
  writeSymbol(out, 256);  // end of block

  std::vector<std::uint8_t> stream = out.finish();
  appendBigEndian(stream, adler32(data));
  return stream;
}

std::vector<std::uint8_t> encodePng(int width, int height, std::span<const std::uint8_t> pixels,
                                    std::span<const PaletteEntry> palette) {
  std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  appendBigEndian(header, static_cast<std::uint32_t>(width));
  appendBigEndian(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 3, 0, 0, 0});  // 8-bit palette indices, no interlace
  appendChunk(file, "IHDR", header);

  std::vector<std::uint8_t> colours;
  std::vector<std::uint8_t> alphas;
  for (const PaletteEntry& entry : palette) {
    colours.insert(colours.end(), {entry.red, entry.green, entry.blue});
    alphas.push_back(entry.alpha);
  }
  appendChunk(file, "PLTE", colours);
  appendChunk(file, "tRNS", alphas);

  // Every row with filter 0 (none): palette indices compress best as they are.
  std::vector<std::uint8_t> rows;
  for (int y = 0; y < height; ++y) {
    rows.push_back(0);
    // pixels must hold at least width * height bytes; a 4 x 2 image gives 10 bytes of rows, one
    // filter byte per row.
    const auto row = pixels.subspan(static_cast<std::size_t>(y) * width, width);
    rows.insert(rows.end(), row.begin(), row.end());
  }
  appendChunk(file, "IDAT", zlibCompress(rows));
  appendChunk(file, "IEND", {});
  return file;
}

}  // namespace tolva::icon

#include "screen/ega_palette.h"

#include <cstring>

namespace tolva {

namespace {

// Spreads the 8 bits of a plane byte over the nibbles of a word: pixel p (bit 7 - p, leftmost
// first) goes to byte p / 2, low nibble for even p, high for odd. Four planes shifted by 0 to 3
// then give each byte the colour numbers of two neighbouring pixels.
constexpr std::array<std::uint32_t, 256> makeNibbleSpread() {
  std::array<std::uint32_t, 256> spread{};
  for (unsigned value = 0; value < 256; ++value) {
    for (unsigned pixel = 0; pixel < 8; ++pixel) {
      if ((value >> (7 - pixel)) & 1U) {
        spread[value] |= 1U << (8 * (pixel / 2) + 4 * (pixel % 2));
      }
    }
  }
  return spread;
}

using PairTable = std::array<std::array<std::uint32_t, 2>, 256>;

constexpr std::uint32_t inOrder(std::uint32_t argb, PixelOrder order) {
  if (order == PixelOrder::Argb) {
    return argb;
  }
  return (argb & 0xFF00FF00U) | ((argb >> 16) & 0xFFU) | ((argb & 0xFFU) << 16);
}

// The two pixels of a pair of colour numbers (low nibble left), as they lie in memory.
constexpr PairTable makePairColours(PixelOrder order) {
  PairTable pairs{};
  for (unsigned pair = 0; pair < 256; ++pair) {
    pairs[pair] = {inOrder(EgaPalette[pair & 0x0F], order), inOrder(EgaPalette[pair >> 4], order)};
  }
  return pairs;
}

constexpr std::array<std::uint32_t, 256> NibbleSpread = makeNibbleSpread();
constexpr PairTable ArgbPairs = makePairColours(PixelOrder::Argb);
constexpr PairTable RgbaPairs = makePairColours(PixelOrder::RgbaBytes);

}  // namespace

void pageToArgb(const DisplayMemory& memory, int page, std::span<std::uint32_t> pixels) {
  pageRowsToPixels(memory, page, 0, ScreenHeight, PixelOrder::Argb, pixels);
}

void pageRowsToPixels(const DisplayMemory& memory, int page, int firstRow, int endRow,
                      PixelOrder order, std::span<std::uint32_t> pixels) {
  const PairTable& colours = order == PixelOrder::Argb ? ArgbPairs : RgbaPairs;
  const std::size_t first = static_cast<std::size_t>(firstRow) * PlaneRowBytes;
  const std::size_t base = (page != 0 ? PageOffset : 0) + first;
  const std::uint8_t* plane0 = memory.planes[0].data() + base;
  const std::uint8_t* plane1 = memory.planes[1].data() + base;
  const std::uint8_t* plane2 = memory.planes[2].data() + base;
  const std::uint8_t* plane3 = memory.planes[3].data() + base;
  std::uint32_t* out = pixels.data() + first * 8;
  const std::size_t bytes = static_cast<std::size_t>(endRow - firstRow) * PlaneRowBytes;
  for (std::size_t i = 0; i < bytes; ++i) {
    const std::uint32_t pairs = NibbleSpread[plane0[i]] | (NibbleSpread[plane1[i]] << 1) |
                                (NibbleSpread[plane2[i]] << 2) | (NibbleSpread[plane3[i]] << 3);
    // Each pair lands as one 8-byte store; the four are independent, so they overlap.
    std::memcpy(out + 0, colours[pairs & 0xFF].data(), 8);
    std::memcpy(out + 2, colours[(pairs >> 8) & 0xFF].data(), 8);
    std::memcpy(out + 4, colours[(pairs >> 16) & 0xFF].data(), 8);
    std::memcpy(out + 6, colours[pairs >> 24].data(), 8);
    out += 8;
  }
}

}  // namespace tolva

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

// The two pixels of a pair of colour numbers (low nibble left), as they lie in memory.
constexpr std::array<std::array<std::uint32_t, 2>, 256> makePairColours() {
  std::array<std::array<std::uint32_t, 2>, 256> pairs{};
  for (unsigned pair = 0; pair < 256; ++pair) {
    pairs[pair] = {EgaPalette[pair & 0x0F], EgaPalette[pair >> 4]};
  }
  return pairs;
}

constexpr std::array<std::uint32_t, 256> NibbleSpread = makeNibbleSpread();
constexpr std::array<std::array<std::uint32_t, 2>, 256> PairColours = makePairColours();

}  // namespace

void pageToArgb(const DisplayMemory& memory, int page, std::span<std::uint32_t> pixels) {
  const std::size_t base = page != 0 ? PageOffset : 0;
  const std::uint8_t* plane0 = memory.planes[0].data() + base;
  const std::uint8_t* plane1 = memory.planes[1].data() + base;
  const std::uint8_t* plane2 = memory.planes[2].data() + base;
  const std::uint8_t* plane3 = memory.planes[3].data() + base;
  std::uint32_t* out = pixels.data();
  for (std::size_t i = 0; i < static_cast<std::size_t>(ScreenHeight) * PlaneRowBytes; ++i) {
    const std::uint32_t pairs = NibbleSpread[plane0[i]] | (NibbleSpread[plane1[i]] << 1) |
                                (NibbleSpread[plane2[i]] << 2) | (NibbleSpread[plane3[i]] << 3);
    // Each pair lands as one 8-byte store; the four are independent, so they overlap.
    std::memcpy(out + 0, PairColours[pairs & 0xFF].data(), 8);
    std::memcpy(out + 2, PairColours[(pairs >> 8) & 0xFF].data(), 8);
    std::memcpy(out + 4, PairColours[(pairs >> 16) & 0xFF].data(), 8);
    std::memcpy(out + 6, PairColours[pairs >> 24].data(), 8);
    out += 8;
  }
}

}  // namespace tolva

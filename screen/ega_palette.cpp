#include "screen/ega_palette.h"

namespace tolva {

namespace {

// Spreads the 8 bits of a plane byte over the 8 bytes of a word, leftmost pixel (bit 7) in the
// lowest byte, so four planes combine into eight colour numbers with three shifts and ors.
constexpr std::array<std::uint64_t, 256> makeBitSpread() {
  std::array<std::uint64_t, 256> spread{};
  for (unsigned value = 0; value < 256; ++value) {
    for (unsigned bit = 0; bit < 8; ++bit) {
      if ((value >> (7 - bit)) & 1U) {
        spread[value] |= std::uint64_t{1} << (8 * bit);
      }
    }
  }
  return spread;
}

constexpr std::array<std::uint64_t, 256> BitSpread = makeBitSpread();

}  // namespace

void pageToArgb(const DisplayMemory& memory, int page, std::span<std::uint32_t> pixels) {
  const std::size_t base = page != 0 ? PageOffset : 0;
  const std::uint8_t* plane0 = memory.planes[0].data() + base;
  const std::uint8_t* plane1 = memory.planes[1].data() + base;
  const std::uint8_t* plane2 = memory.planes[2].data() + base;
  const std::uint8_t* plane3 = memory.planes[3].data() + base;
  std::uint32_t* out = pixels.data();
  for (std::size_t i = 0; i < static_cast<std::size_t>(ScreenHeight) * PlaneRowBytes; ++i) {
    const std::uint64_t colours = BitSpread[plane0[i]] | (BitSpread[plane1[i]] << 1) |
                                  (BitSpread[plane2[i]] << 2) | (BitSpread[plane3[i]] << 3);
    for (unsigned pixel = 0; pixel < 8; ++pixel) {
      *out++ = EgaPalette[(colours >> (8 * pixel)) & 0x0F];
    }
  }
}

}  // namespace tolva

#pragma once
// A `Picture`: constant run-length picture data in the program's own format (a 2-byte
// little-endian record length, then 2- to 4-byte records of pixels and horizontal runs with
// optional colour changes). Drawn by drawPicture (drawing.h).

#include <cstdint>
#include <span>

namespace tolva {

struct Picture {
  std::span<const std::uint8_t> bytes;  // the length field included
};

}  // namespace tolva

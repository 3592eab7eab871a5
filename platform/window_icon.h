#pragma once
// The window's icon: the program's 64-pixel icon as constant ARGB8888 pixels, clear around the
// drawing. Generated at build time by icongen from data/icons/tolva_64.txt, the grid the 64-pixel
// desktop icon is made from.

#include <cstdint>

namespace tolva {

struct WindowIcon {
  int width = 0;
  int height = 0;
  const std::uint32_t* pixels = nullptr;  // rows top to bottom
};

extern const WindowIcon windowIcon;

}  // namespace tolva

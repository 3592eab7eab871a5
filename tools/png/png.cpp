/*
 * Saves and loads PNG files through SDL and SDL_image. Every save wraps the caller's pixels in a
 * temporary SDL surface and hands it to IMG_SavePNG. A load reads any image SDL_image accepts,
 * converts it to 32-bit ARGB and copies it out. On failure the functions return false or nothing,
 * and pngError then reports SDL's last error.
 */
#include "tools/png/png.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "screen/display_memory.h"
#include "screen/ega_palette.h"

namespace tolva {

namespace {

// SDL reads the pixels in place; it does not write them.
bool savePng(const void* pixels, int width, int height, int depth, int pitch, Uint32 format,
             const std::filesystem::path& path) {
  // The surface borrows the pixel memory instead of copying it, and the deleter frees only the
  // surface; a failed creation leaves a null pointer, reported as false.
  const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<void*>(pixels), width, height, depth, pitch,
                                         format),
      &SDL_FreeSurface);
  return surface != nullptr && IMG_SavePNG(surface.get(), path.string().c_str()) == 0;
}

}  // namespace

bool saveArgbPng(std::span<const std::uint32_t> pixels, int width, int height,
                 const std::filesystem::path& path) {
  // The pitch assumes tightly packed rows at 4 bytes per pixel, so a 640-pixel row is 2560 bytes.
  return savePng(pixels.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888, path);
}

bool saveRgbPng(std::span<const std::uint8_t> pixels, int width, int height,
                const std::filesystem::path& path) {
  return savePng(pixels.data(), width, height, 24, width * 3, SDL_PIXELFORMAT_RGB24, path);
}

bool savePagePng(int page, const std::filesystem::path& path) {
  std::vector<std::uint32_t> pixels(PagePixelCount);
  pageToArgb(displayMemory(), page, pixels);
  return saveArgbPng(pixels, ScreenWidth, ScreenHeight, path);
}

std::optional<ArgbImage> loadArgbPng(const std::filesystem::path& path) {
  const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(
      IMG_Load(path.string().c_str()), &SDL_FreeSurface);
  if (loaded == nullptr) {
    return std::nullopt;
  }
  const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> argb(
      SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0), &SDL_FreeSurface);
  if (argb == nullptr) {
    return std::nullopt;
  }
  ArgbImage image{argb->w, argb->h, {}};
  image.pixels.reserve(static_cast<std::size_t>(image.width) *
                       static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    // Rows are copied one at a time because the surface's pitch may exceed width * 4, leaving
    // padding after each row.
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                               static_cast<std::ptrdiff_t>(y) * argb->pitch);
    image.pixels.insert(image.pixels.end(), row, row + image.width);
  }
  return image;
}

const char* pngError() {
  return SDL_GetError();
}

}  // namespace tolva

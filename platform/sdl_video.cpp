// The SDL2 backend's video and layout: the window, the renderer and its textures, the picture's
// letterboxed rectangle, presenting the visual page, fullscreen.

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "platform/sdl_backend_private.h"
#include "screen/display_memory.h"
#include "screen/ega_palette.h"

namespace tolva {

namespace {

constexpr const char* WindowTitle = "Tolva Keruan";
constexpr int DecorationAllowance = 48;

}  // namespace

// The largest the window may grow: the desktop's usable area (in fullscreen, the display), and
// no larger than the renderer's largest texture once there is a renderer. Memory follows the
// window's size, so nothing beyond what can be seen is allowed.
SDL_Rect SdlBackend::windowLimit() const {
  const int display =
      window_ != nullptr ? std::max(SDL_GetWindowDisplayIndex(window_.get()), 0) : 0;
  const bool fullscreen =
      window_ != nullptr ? (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0
                         : options_.fullscreen;
  SDL_Rect limit{0, 0, ScreenWidth, frameHeight()};
  if ((fullscreen ? SDL_GetDisplayBounds(display, &limit)
                  : SDL_GetDisplayUsableBounds(display, &limit)) != 0) {
    limit = SDL_Rect{0, 0, ScreenWidth, frameHeight()};
  }
  SDL_RendererInfo info;
  if (renderer_ != nullptr && SDL_GetRendererInfo(renderer_.get(), &info) == 0) {
    if (info.max_texture_width > 0) {
      limit.w = std::min(limit.w, info.max_texture_width);
    }
    if (info.max_texture_height > 0) {
      limit.h = std::min(limit.h, info.max_texture_height);
    }
  }
  return SDL_Rect{0, 0, std::max(limit.w, ScreenWidth / 2), std::max(limit.h, frameHeight() / 2)};
}

// A scale larger than the desktop allows is reduced to the largest that fits, with a note.
SDL_Rect SdlBackend::initialWindowSize() {
  const SDL_Rect limit = windowLimit();
  if (options_.scale > 0) {
    const int fitting = std::max(
        1, std::min(limit.w / ScreenWidth, (limit.h - DecorationAllowance) / frameHeight()));
    if (options_.scale > fitting) {
      std::fprintf(stderr,
                   "tolva: --scale %d does not fit the desktop (%d x %d); using --scale %d\n",
                   options_.scale, limit.w, limit.h, fitting);
      options_.scale = fitting;
    }
    return SDL_Rect{0, 0, ScreenWidth * options_.scale, frameHeight() * options_.scale};
  }
  const int width = limit.w;
  const int height = std::max(limit.h - DecorationAllowance, frameHeight() / 2);
  if (width * frameHeight() > height * ScreenWidth) {
    return SDL_Rect{0, 0, height * ScreenWidth / frameHeight(), height};
  }
  return SDL_Rect{0, 0, width, width * frameHeight() / ScreenWidth};
}

// A window made larger than the limit from outside (a window manager, another program) is put
// back within it.
void SdlBackend::keepWithinLimit() {
  const SDL_Rect limit = windowLimit();
  SDL_SetWindowMaximumSize(window_.get(), limit.w, limit.h);
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_.get(), &width, &height);
  if (width > limit.w || height > limit.h) {
    SDL_SetWindowSize(window_.get(), std::min(width, limit.w), std::min(height, limit.h));
  }
}

bool SdlBackend::createWindow(std::string& reason) {
  const SDL_Rect size = initialWindowSize();
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (options_.fullscreen) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  window_.reset(SDL_CreateWindow(WindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 size.w, size.h, flags));
  if (window_ == nullptr) {
    reason = std::string("no window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_.get(), ScreenWidth / 2, frameHeight() / 2);
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(window_.get());
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
    refreshMilliseconds_ =
        static_cast<std::uint64_t>((1000 + mode.refresh_rate - 1) / mode.refresh_rate);
  }
  return true;
}

// An accelerated renderer that can draw into textures; otherwise the software one, which scales
// the page straight to the window.
void SdlBackend::createRenderer() {
  renderer_.reset(
      SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
  if (renderer_ == nullptr) {
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    softwareRenderer_ = true;
  }
  if (renderer_ == nullptr) {
    return;
  }
  page_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                SDL_TEXTUREACCESS_STREAMING, ScreenWidth, ScreenHeight));
  if (page_ == nullptr) {
    renderer_.reset();
    return;
  }
  SDL_SetTextureScaleMode(page_.get(), SDL_ScaleModeNearest);
}

void SdlBackend::closeVideo() {
  sharp_.reset();
  page_.reset();
  renderer_.reset();
  window_.reset();
  if (videoStarted_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted_ = false;
  }
}

void SdlBackend::toggleFullscreen() {
  const bool fullscreen = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_.get(), fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  layOut();
}

// The picture's rectangle: the largest of the frame's shape that fits the window, centred, with
// black bars; and the whole-factor enlargement that is at least as large as that rectangle.
void SdlBackend::layOut() {
  keepWithinLimit();
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
  if (width * frameHeight() > height * ScreenWidth) {
    picture_.h = height;
    picture_.w = height * ScreenWidth / frameHeight();
  } else {
    picture_.w = width;
    picture_.h = width * frameHeight() / ScreenWidth;
  }
  picture_.x = (width - picture_.w) / 2;
  picture_.y = (height - picture_.h) / 2;
  layoutChanged_ = true;
  if (softwareRenderer_) {
    return;
  }
  SDL_RendererInfo info;
  SDL_GetRendererInfo(renderer_.get(), &info);
  const int limit = std::max(info.max_texture_width, ScreenWidth);
  const int factorX =
      std::clamp((picture_.w + ScreenWidth - 1) / ScreenWidth, 1, limit / ScreenWidth);
  const int factorY = std::clamp((picture_.h + ScreenHeight - 1) / ScreenHeight, 1,
                                 std::max(info.max_texture_height, ScreenHeight) / ScreenHeight);
  if (sharp_ != nullptr && sharpWidth_ == factorX * ScreenWidth &&
      sharpHeight_ == factorY * ScreenHeight) {
    return;
  }
  sharpWidth_ = factorX * ScreenWidth;
  sharpHeight_ = factorY * ScreenHeight;
  sharp_.reset();  // the old texture goes first, so the two never take memory together
  sharp_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                 SDL_TEXTUREACCESS_TARGET, sharpWidth_, sharpHeight_));
  if (sharp_ != nullptr) {
    SDL_SetTextureScaleMode(sharp_.get(), SDL_ScaleModeLinear);
  }
}

bool SdlBackend::pageChanged() const {
  const DisplayMemory& memory = displayMemory();
  return memory.generation != uploadedGeneration_ || memory.visualPage != uploadedPage_;
}

std::uint64_t SdlBackend::untilNextFrame(std::uint64_t now) const {
  const std::uint64_t due = lastPresent_ + refreshMilliseconds_;
  return due > now ? due - now : 0;
}

// At most one frame per display refresh.
void SdlBackend::presentIfDue() {
  if ((layoutChanged_ || pageChanged()) && untilNextFrame(elapsedMilliseconds()) == 0) {
    present();
  }
}

void SdlBackend::present() {
  const DisplayMemory& memory = displayMemory();
  if (pageChanged()) {
    pageToArgb(memory, memory.visualPage, pixels_);
    SDL_UpdateTexture(page_.get(), nullptr, pixels_.data(), ScreenWidth * 4);
    uploadedGeneration_ = memory.generation;
    uploadedPage_ = memory.visualPage;
  }
  SDL_Renderer* renderer = renderer_.get();
  SDL_Texture* shown = page_.get();
  if (sharp_ != nullptr && SDL_SetRenderTarget(renderer, sharp_.get()) == 0) {
    SDL_RenderCopy(renderer, page_.get(), nullptr, nullptr);
    SDL_SetRenderTarget(renderer, nullptr);
    shown = sharp_.get();
  }
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, shown, nullptr, &picture_);
  SDL_RenderPresent(renderer);
  layoutChanged_ = false;
  lastPresent_ = elapsedMilliseconds();
  if (reportFirstFrame_ && uploadedGeneration_ != 0) {
    reportFirstFrame_ = false;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::fprintf(
        stderr, "tolva: first frame at %lld us\n",
        static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
  }
}

}  // namespace tolva

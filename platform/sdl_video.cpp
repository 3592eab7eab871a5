// The SDL2 backend's video and layout: the window, the renderer and its textures, the picture's
// letterboxed rectangle, presenting the visual page, fullscreen.

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/sdl_backend_private.h"
#include "platform/window_icon.h"
#include "screen/display_memory.h"
#include "screen/ega_palette.h"

namespace tolva {

namespace {

constexpr const char* WindowTitle = "Tolva Keruan";
constexpr int DecorationAllowance = 48;

// Whether the window is drawn without a graphics device to draw it: on Linux under X11 or
// Wayland, no render node (/dev/dri/renderD*) and no NVIDIA device, or Mesa told to rasterise in
// software. Then any OpenGL would be Mesa's software rasteriser; this is found without loading it
// (the driver alone takes some 70 MB).
bool noGraphicsDevice() {
#ifdef __linux__
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  if (driver != "x11" && driver != "wayland") {
    return false;
  }
  const char* software = SDL_getenv("LIBGL_ALWAYS_SOFTWARE");
  if (software != nullptr && std::string_view(software) != "0" && *software != '\0') {
    return true;
  }
  std::error_code error;
  if (std::filesystem::exists("/dev/nvidia0", error)) {
    return false;
  }
  for (std::filesystem::directory_iterator entry("/dev/dri", error), end; !error && entry != end;
       entry.increment(error)) {
    if (entry->path().filename().string().starts_with("renderD")) {
      return false;
    }
  }
  return true;
#else
  return false;
#endif
}

bool sdlSoftwareRenderer(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Whether a renderer draws on the processor after all: SDL's software renderer, or OpenGL
// carried out by a software rasteriser (Mesa's llvmpipe or softpipe, as on a graphics device that
// Mesa cannot drive).
bool rasterisedInSoftware(SDL_Renderer* renderer) {
  if (sdlSoftwareRenderer(renderer)) {
    return true;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 ||
      std::string_view(info.name).find("opengl") == std::string_view::npos) {
    return false;
  }
  using GetString = const GLubyte*(APIENTRY*)(GLenum);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const GLubyte* name = getString != nullptr ? getString(GL_RENDERER) : nullptr;
  if (name == nullptr) {
    return false;
  }
  const std::string_view rendererName(reinterpret_cast<const char*>(name));
  for (std::string_view rasteriser : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"}) {
    if (rendererName.find(rasteriser) != std::string_view::npos) {
      return true;
    }
  }
  return false;
}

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
  setIcon();
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(window_.get());
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
    pacing_.setRefresh(static_cast<std::uint64_t>(1'000'000 / mode.refresh_rate));
  }
  return true;
}

// The program's icon for the title bar, the task bar and window switchers; a window without one
// is only less recognisable, so a failure is not an error.
void SdlBackend::setIcon() {
  // SDL only reads the pixels (it copies them for the window system), so the constant table may
  // stand behind the surface.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint32_t*>(windowIcon.pixels), windowIcon.width, windowIcon.height, 32,
      windowIcon.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (icon != nullptr) {
    SDL_SetWindowIcon(window_.get(), icon);
    SDL_FreeSurface(icon);
  }
}

// An accelerated renderer that can draw into textures, which sharpens the picture in two passes;
// otherwise, or when the accelerated one would be a software rasteriser (where the two passes
// cost several times one), SDL's software renderer, which scales the page to the window in one
// pass, with the window's framebuffer drawn directly. A renderer asked for by SDL_RENDER_DRIVER
// is tried as asked, and an accelerated one so asked is kept even when a software rasteriser
// draws it (the two-pass picture can then be seen and measured anywhere).
void SdlBackend::createRenderer() {
  const bool driverAsked = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
  if (driverAsked || !noGraphicsDevice()) {
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1,
                                       SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
  }
  if (renderer_ != nullptr && rasterisedInSoftware(renderer_.get()) &&
      (!driverAsked || sdlSoftwareRenderer(renderer_.get()))) {
    renderer_.reset();
  }
  if (renderer_ == nullptr) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    softwareRenderer_ = true;
  }
  if (renderer_ == nullptr) {
    return;
  }
  page_.reset(SDL_CreateTexture(renderer_.get(), pageFormat(), SDL_TEXTUREACCESS_STREAMING,
                                ScreenWidth, ScreenHeight));
  if (page_ == nullptr) {
    renderer_.reset();
    return;
  }
  SDL_SetTextureScaleMode(page_.get(), SDL_ScaleModeNearest);
  SDL_SetTextureBlendMode(page_.get(), SDL_BLENDMODE_NONE);
}

// The page's pixels are 0xFFRRGGBB. SDL's software renderer scales them in its fast path only
// when the page has the window's own pixel format: a window of 32-bit pixels with the colour
// bytes where the page has them (its fourth byte unused) takes them as they are.
Uint32 SdlBackend::pageFormat() const {
  if (softwareRenderer_ && SDL_GetWindowPixelFormat(window_.get()) == SDL_PIXELFORMAT_RGB888) {
    return SDL_PIXELFORMAT_RGB888;
  }
  return SDL_PIXELFORMAT_ARGB8888;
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

// At most one frame per display refresh; during a delay only one that ends before its deadline.
void SdlBackend::presentIfDue(std::optional<std::uint64_t> deadline) {
  if (frameWaiting() && pacing_.fits(nowMicroseconds(), deadline)) {
    present();
  }
}

// Converts the visual page and uploads only the band of rows that changed since the last upload.
void SdlBackend::uploadPage() {
  const DisplayMemory& memory = displayMemory();
  pageToArgb(memory, memory.visualPage, converted_);
  uploadedGeneration_ = memory.generation;
  uploadedPage_ = memory.visualPage;
  const auto rowDiffers = [this](int y) {
    const auto row = static_cast<std::ptrdiff_t>(y) * ScreenWidth;
    return !std::equal(converted_.begin() + row, converted_.begin() + row + ScreenWidth,
                       uploaded_.begin() + row);
  };
  int first = 0;
  while (first < ScreenHeight && !rowDiffers(first)) {
    ++first;
  }
  if (first == ScreenHeight) {
    return;
  }
  int last = ScreenHeight - 1;
  while (!rowDiffers(last)) {
    --last;
  }
  const auto begin = static_cast<std::ptrdiff_t>(first) * ScreenWidth;
  const auto end = static_cast<std::ptrdiff_t>(last + 1) * ScreenWidth;
  std::copy(converted_.begin() + begin, converted_.begin() + end, uploaded_.begin() + begin);
  const SDL_Rect band{0, first, ScreenWidth, last - first + 1};
  SDL_UpdateTexture(page_.get(), &band, uploaded_.data() + begin, ScreenWidth * 4);
}

void SdlBackend::present() {
  const std::uint64_t start = nowMicroseconds();
  if (pageChanged()) {
    uploadPage();
  }
  SDL_Renderer* renderer = renderer_.get();
  SDL_Texture* shown = page_.get();
  if (sharp_ != nullptr && SDL_SetRenderTarget(renderer, sharp_.get()) == 0) {
    SDL_RenderCopy(renderer, page_.get(), nullptr, nullptr);
    SDL_SetRenderTarget(renderer, nullptr);
    shown = sharp_.get();
  }
  // SDL's software renderer draws into the window's own surface, which keeps what was drawn: the
  // black bars need drawing only when the layout changed or the window was uncovered (a fifth of
  // the cost of a frame). Other renderers start every frame afresh.
  if (!softwareRenderer_ || layoutChanged_) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
  }
  SDL_RenderCopy(renderer, shown, nullptr, &picture_);
  SDL_RenderPresent(renderer);
  layoutChanged_ = false;
  pacing_.presented(start, nowMicroseconds());
  if (reportFirstFrame_ && uploadedGeneration_ != 0) {
    reportFirstFrame_ = false;
    std::fprintf(stderr, "tolva: first frame at %lld us\n", wallClockMicroseconds());
  }
}

}  // namespace tolva

#include "screen/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "screen/display_memory.h"
#include "screen/ega_palette.h"
#include "screen/pointer.h"
#include "screen/speaker.h"
#include "screen/startup.h"

namespace tolva {

namespace {

constexpr const char* WindowTitle = "Tolva Keruan";
constexpr int AspectHeight = 480;  // 640 x 350 shown as 4:3
constexpr int DecorationAllowance = 48;
// An idle poll waits this long for an event; once nothing has happened for a while, longer. Any
// event ends the wait at once, and nothing in a polling loop depends on time passing, so the
// longer wait costs no responsiveness, only wake-ups.
constexpr int IdleWaitMilliseconds = 1;
constexpr int DeepIdleWaitMilliseconds = 10;
constexpr std::uint64_t DeepIdleAfterMilliseconds = 250;

struct WindowDeleter {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};
struct TextureDeleter {
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
using WindowHandle = std::unique_ptr<SDL_Window, WindowDeleter>;
using RendererHandle = std::unique_ptr<SDL_Renderer, RendererDeleter>;
using TextureHandle = std::unique_ptr<SDL_Texture, TextureDeleter>;

// The keyboard-mouse key of a physical key: the keypad's 7 8 9 4 6 1 2 3 and the separate keys
// that stand for them.
std::optional<std::uint8_t> keypadCodeOf(SDL_Scancode key) {
  switch (key) {
    case SDL_SCANCODE_KP_7:
    case SDL_SCANCODE_HOME:
      return KeypadHome;
    case SDL_SCANCODE_KP_8:
    case SDL_SCANCODE_UP:
      return KeypadUp;
    case SDL_SCANCODE_KP_9:
    case SDL_SCANCODE_PAGEUP:
      return KeypadPgUp;
    case SDL_SCANCODE_KP_4:
    case SDL_SCANCODE_LEFT:
      return KeypadLeft;
    case SDL_SCANCODE_KP_6:
    case SDL_SCANCODE_RIGHT:
      return KeypadRight;
    case SDL_SCANCODE_KP_1:
    case SDL_SCANCODE_END:
      return KeypadEnd;
    case SDL_SCANCODE_KP_2:
    case SDL_SCANCODE_DOWN:
      return KeypadDown;
    case SDL_SCANCODE_KP_3:
    case SDL_SCANCODE_PAGEDOWN:
      return KeypadPgDn;
    default:
      return std::nullopt;
  }
}

// Keys that type no text but reach the key buffer: control characters and extended keys.
void deliverNonTextKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      deliverKey('\r');
      return;
    case SDLK_BACKSPACE:
      deliverKey('\b');
      return;
    case SDLK_ESCAPE:
      deliverKey('\x1B');
      return;
    case SDLK_TAB:
      deliverKey('\t');
      return;
    case SDLK_INSERT:
      deliverExtendedKey(KeyInsert);
      return;
    case SDLK_DELETE:
      deliverExtendedKey(KeyDelete);
      return;
    case SDLK_F12:
      deliverExtendedKey(KeyF12);
      return;
    default:
      if (key >= SDLK_F1 && key <= SDLK_F10) {
        deliverExtendedKey(static_cast<std::uint8_t>(KeyF1 + (key - SDLK_F1)));
      }
      return;
  }
}

class SdlBackend final : public PlatformBackend {
 public:
  explicit SdlBackend(const SdlOptions& options) : options_(options) {}
  ~SdlBackend() override { shutdown(); }
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  bool open(std::string& reason);

  void sound(int hertz) override { setSpeaker(hertz); }
  void noSound() override { setSpeaker(0); }
  void delay(int milliseconds) override;
  std::uint64_t elapsedMilliseconds() override { return SDL_GetTicks64() - startTicks_; }
  bool mouseDriverPresent() override { return true; }
  MouseReading mouseRead() override { return MouseReading{buttons_, mouseX_ - 1, mouseY_ - 1}; }
  void mouseSetPosition(int x, int y) override;
  void poll() override;
  void shutdown() override;

 private:
  bool createWindow(std::string& reason);
  void createRenderer();
  void openSpeaker();
  SDL_Rect initialWindowSize() const;
  int frameHeight() const { return options_.aspect ? AspectHeight : ScreenHeight; }

  bool pumpEvents();
  void handle(const SDL_Event& event);
  void handleKeyDown(const SDL_KeyboardEvent& key);
  void handleKeyUp(const SDL_KeyboardEvent& key);
  void handleText(const SDL_TextInputEvent& text);
  void handleMouseMotion(int windowX, int windowY);
  void toggleFullscreen();

  int idleWait(std::uint64_t now) const;
  std::uint64_t untilNextFrame(std::uint64_t now) const;
  void layOut();
  bool pageChanged() const;
  void presentIfDue();
  void present();
  void setSpeaker(int hertz);

  SdlOptions options_;
  bool videoStarted_ = false;
  WindowHandle window_;
  RendererHandle renderer_;
  TextureHandle page_;   // 640 x 350, updated only when the page changed
  TextureHandle sharp_;  // the page enlarged by whole factors, nearest neighbour
  int sharpWidth_ = 0;
  int sharpHeight_ = 0;
  bool softwareRenderer_ = false;
  std::vector<std::uint32_t> pixels_ = std::vector<std::uint32_t>(PagePixelCount);
  std::uint64_t uploadedGeneration_ = 0;
  int uploadedPage_ = -1;
  bool layoutChanged_ = true;
  SDL_Rect picture_{0, 0, ScreenWidth, AspectHeight};
  std::uint64_t refreshMilliseconds_ = 17;
  std::uint64_t lastPresent_ = 0;
  std::uint64_t generationAtLastPoll_ = 0;
  std::uint64_t quietSince_ = 0;
  std::uint64_t startTicks_ = 0;
  // For start-up measurements (bench/measure-desktop.sh): with TOLVA_REPORT_FIRST_FRAME set, the
  // wall-clock time of the first frame that shows the program's drawing goes to standard error.
  bool reportFirstFrame_ = SDL_getenv("TOLVA_REPORT_FIRST_FRAME") != nullptr;

  int mouseX_ = ScreenWidth / 2;  // the picture pixel under the mouse
  int mouseY_ = ScreenHeight / 2;
  std::uint16_t buttons_ = 0;
  std::optional<SDL_Event> heldRelease_;
  std::optional<SDL_Point> warpEcho_;  // where a warp put the mouse, to ignore its motion
  bool cursorShown_ = true;
  SDL_Scancode lastKeyDown_ = SDL_SCANCODE_UNKNOWN;
  bool lastKeyCombined_ = false;  // the last key went down with Ctrl, Alt or the system key

  SDL_AudioDeviceID audio_ = 0;
  std::unique_ptr<SquareWaveSpeaker> speaker_;
};

// SDL falls back to its offscreen driver when no display can be reached; a game nobody can see
// is no start. The invisible drivers count only when SDL_VIDEODRIVER asks for them by name (the
// tests do).
// Ctrl, the left Alt or the system key held: the key types no character. The right Alt stays a
// typing key, since many layouts reach letters through it.
bool isCombination(Uint16 modifiers) {
  return (modifiers & (KMOD_CTRL | KMOD_LALT | KMOD_GUI)) != 0;
}

bool isModifierKey(SDL_Keycode code) {
  switch (code) {
    case SDLK_LCTRL:
    case SDLK_RCTRL:
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_LGUI:
    case SDLK_RGUI:
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return true;
    default:
      return false;
  }
}

// The program's bit for an SDL mouse button: 1 left, 2 right, 0 for the others.
std::uint16_t buttonBit(Uint8 button) {
  return button == SDL_BUTTON_LEFT ? 1 : button == SDL_BUTTON_RIGHT ? 2 : 0;
}

bool realDisplay() {
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  if (driver != "offscreen" && driver != "dummy") {
    return true;
  }
  const char* requested = SDL_getenv("SDL_VIDEODRIVER");
  return requested != nullptr && std::string_view(requested).find(driver) != std::string_view::npos;
}

bool SdlBackend::open(std::string& reason) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    reason = std::string("no display: ") + SDL_GetError();
    return false;
  }
  videoStarted_ = true;
  if (!realDisplay()) {
    reason = std::string("no display: only SDL's ") + SDL_GetCurrentVideoDriver() +
             " video driver is available";
    return false;
  }
  if (!createWindow(reason)) {
    return false;
  }
  createRenderer();
  if (renderer_ == nullptr) {
    reason = std::string("no renderer: ") + SDL_GetError();
    return false;
  }
  openSpeaker();
  startTicks_ = SDL_GetTicks64();
  layOut();
  present();
  return true;
}

SDL_Rect SdlBackend::initialWindowSize() const {
  if (options_.scale > 0) {
    return SDL_Rect{0, 0, ScreenWidth * options_.scale, frameHeight() * options_.scale};
  }
  SDL_Rect desktop;
  if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) {
    return SDL_Rect{0, 0, ScreenWidth, frameHeight()};
  }
  const int width = std::max(desktop.w, ScreenWidth / 2);
  const int height = std::max(desktop.h - DecorationAllowance, frameHeight() / 2);
  if (width * frameHeight() > height * ScreenWidth) {
    return SDL_Rect{0, 0, height * ScreenWidth / frameHeight(), height};
  }
  return SDL_Rect{0, 0, width, width * frameHeight() / ScreenWidth};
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

// No audio device means silence, not an error.
void SdlBackend::openSpeaker() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    return;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = 48000;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = 512;
  wanted.userdata = this;
  wanted.callback = [](void* user, Uint8* stream, int length) {
    auto& backend = *static_cast<SdlBackend*>(user);
    backend.speaker_->render(std::span(reinterpret_cast<float*>(stream),
                                       static_cast<std::size_t>(length) / sizeof(float)));
  };
  SDL_AudioSpec obtained{};
  audio_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (audio_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  speaker_ = std::make_unique<SquareWaveSpeaker>(obtained.freq, options_.volume);
  SDL_PauseAudioDevice(audio_, 0);
}

void SdlBackend::setSpeaker(int hertz) {
  if (speaker_ != nullptr) {
    speaker_->setFrequency(hertz, elapsedMilliseconds());
  }
}

// Real time passes while the window keeps answering: events are pumped and changed pages shown.
void SdlBackend::delay(int milliseconds) {
  const std::uint64_t end =
      elapsedMilliseconds() + static_cast<std::uint64_t>(std::max(milliseconds, 0));
  for (;;) {
    pumpEvents();
    presentIfDue();
    const std::uint64_t now = elapsedMilliseconds();
    if (now >= end) {
      return;
    }
    // Wake for a frame held back by the refresh limit, so the picture keeps up during a delay.
    std::uint64_t wait = end - now;
    if (layoutChanged_ || pageChanged()) {
      wait = std::clamp<std::uint64_t>(untilNextFrame(now), 1, wait);
    }
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(wait)) != 0) {
      handle(event);
    }
  }
}

void SdlBackend::poll() {
  const bool eventsCame = pumpEvents();
  const bool quiet = !eventsCame && displayMemory().generation == generationAtLastPoll_;
  presentIfDue();
  generationAtLastPoll_ = displayMemory().generation;
  const std::uint64_t now = elapsedMilliseconds();
  if (!quiet) {
    quietSince_ = now;
    return;
  }
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, idleWait(now)) != 0) {
    handle(event);
  }
}

int SdlBackend::idleWait(std::uint64_t now) const {
  // A frame held back by the refresh limit is due within a frame: keep the short wait for it.
  const bool frameHeldBack = layoutChanged_ || pageChanged();
  if (frameHeldBack || now < quietSince_ + DeepIdleAfterMilliseconds) {
    return IdleWaitMilliseconds;
  }
  return DeepIdleWaitMilliseconds;
}

void SdlBackend::mouseSetPosition(int x, int y) {
  mouseX_ = std::clamp(x + 1, 0, ScreenWidth - 1);
  mouseY_ = std::clamp(y + 1, 0, ScreenHeight - 1);
  if (SDL_GetMouseFocus() != window_.get() || picture_.w <= 0) {
    return;
  }
  // Move the system mouse too, to the middle of that pixel, so the next motion starts there.
  int windowWidth = 0;
  int windowHeight = 0;
  int outputWidth = 0;
  int outputHeight = 0;
  SDL_GetWindowSize(window_.get(), &windowWidth, &windowHeight);
  SDL_GetRendererOutputSize(renderer_.get(), &outputWidth, &outputHeight);
  const int outputX = picture_.x + (2 * mouseX_ + 1) * picture_.w / (2 * ScreenWidth);
  const int outputY = picture_.y + (2 * mouseY_ + 1) * picture_.h / (2 * ScreenHeight);
  const SDL_Point target{outputX * windowWidth / std::max(outputWidth, 1),
                         outputY * windowHeight / std::max(outputHeight, 1)};
  warpEcho_ = target;
  SDL_WarpMouseInWindow(window_.get(), target.x, target.y);
}

void SdlBackend::shutdown() {
  if (audio_ != 0) {
    SDL_CloseAudioDevice(audio_);
    audio_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  speaker_.reset();
  sharp_.reset();
  page_.reset();
  renderer_.reset();
  window_.reset();
  if (videoStarted_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted_ = false;
  }
}

// A press and its release can come in one pump (a quick click, a touchpad tap) while the program
// reads the buttons only once per poll; such a release waits for the next pump, so the press is
// always seen.
bool SdlBackend::pumpEvents() {
  bool any = false;
  if (heldRelease_) {
    const SDL_Event release = *heldRelease_;
    heldRelease_.reset();
    handle(release);
    any = true;
  }
  std::uint16_t pressed = 0;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    any = true;
    if (event.type == SDL_MOUSEBUTTONUP && (pressed & buttonBit(event.button.button)) != 0) {
      heldRelease_ = event;
      break;
    }
    if (event.type == SDL_MOUSEBUTTONDOWN) {
      pressed |= buttonBit(event.button.button);
    }
    handle(event);
  }
  return any;
}

void SdlBackend::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      quitProgram("");
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        layOut();
      } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
        layoutChanged_ = true;
      }
      return;
    case SDL_KEYDOWN:
      handleKeyDown(event.key);
      return;
    case SDL_KEYUP:
      handleKeyUp(event.key);
      return;
    case SDL_TEXTINPUT:
      handleText(event.text);
      return;
    case SDL_MOUSEMOTION:
      handleMouseMotion(event.motion.x, event.motion.y);
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const std::uint16_t bit = buttonBit(event.button.button);
      buttons_ = event.type == SDL_MOUSEBUTTONDOWN ? (buttons_ | bit) : (buttons_ & ~bit);
      handleMouseMotion(event.button.x, event.button.y);
      return;
    }
    default:
      return;
  }
}

void SdlBackend::handleKeyDown(const SDL_KeyboardEvent& key) {
  lastKeyDown_ = key.keysym.scancode;
  const SDL_Keycode code = key.keysym.sym;
  const Uint16 modifiers = key.keysym.mod;
  if ((code == SDLK_RETURN && (modifiers & KMOD_ALT) != 0) || code == SDLK_F11) {
    if (key.repeat == 0) {
      toggleFullscreen();
    }
    return;
  }
  if (code == SDLK_c && (modifiers & KMOD_CTRL) != 0) {
    quitProgram("");
  }
  if (const auto keypad = keypadCodeOf(key.keysym.scancode)) {
    deliverKeypadKey(*keypad, (modifiers & KMOD_SHIFT) != 0);
    return;
  }
  lastKeyCombined_ = isCombination(modifiers);
  if (lastKeyCombined_) {
    if (!isModifierKey(code)) {
      deliverExtendedKey(KeyCombination);
    }
    return;
  }
  deliverNonTextKey(code);
}

void SdlBackend::handleKeyUp(const SDL_KeyboardEvent& key) {
  if (const auto keypad = keypadCodeOf(key.keysym.scancode)) {
    deliverKeypadKey(static_cast<std::uint8_t>(*keypad | KeyReleased),
                     (key.keysym.mod & KMOD_SHIFT) != 0);
  }
}

// Printable characters come as text, so every keyboard layout types what its keys show; the
// digits a keypad key types while it moves the pointer are dropped.
void SdlBackend::handleText(const SDL_TextInputEvent& text) {
  if (keypadCodeOf(lastKeyDown_) || lastKeyCombined_) {
    return;
  }
  for (const char* c = text.text; *c != '\0'; ++c) {
    const auto byte = static_cast<unsigned char>(*c);
    if (byte >= ' ' && byte <= '~') {
      deliverKey(*c);
    } else if (byte >= 0xC0) {  // the first byte of a character beyond ASCII
      deliverExtendedKey(KeyForeign);
    }
  }
}

void SdlBackend::handleMouseMotion(int windowX, int windowY) {
  int windowWidth = 0;
  int windowHeight = 0;
  int outputWidth = 0;
  int outputHeight = 0;
  SDL_GetWindowSize(window_.get(), &windowWidth, &windowHeight);
  SDL_GetRendererOutputSize(renderer_.get(), &outputWidth, &outputHeight);
  const int x = windowX * outputWidth / std::max(windowWidth, 1);
  const int y = windowY * outputHeight / std::max(windowHeight, 1);
  const bool overPicture = x >= picture_.x && x < picture_.x + picture_.w && y >= picture_.y &&
                           y < picture_.y + picture_.h;
  if (overPicture == cursorShown_) {
    cursorShown_ = !overPicture;
    SDL_ShowCursor(cursorShown_ ? SDL_ENABLE : SDL_DISABLE);
  }
  if (warpEcho_ && warpEcho_->x == windowX && warpEcho_->y == windowY) {
    warpEcho_.reset();
    return;
  }
  warpEcho_.reset();
  mouseX_ =
      std::clamp((x - picture_.x) * ScreenWidth / std::max(picture_.w, 1), 0, ScreenWidth - 1);
  mouseY_ =
      std::clamp((y - picture_.y) * ScreenHeight / std::max(picture_.h, 1), 0, ScreenHeight - 1);
}

void SdlBackend::toggleFullscreen() {
  const bool fullscreen = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_.get(), fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  layOut();
}

// The picture's rectangle: the largest of the frame's shape that fits the window, centred, with
// black bars; and the whole-factor enlargement that is at least as large as that rectangle.
void SdlBackend::layOut() {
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

}  // namespace

std::unique_ptr<PlatformBackend> startSdlBackend(const SdlOptions& options, std::string& reason) {
  auto backend = std::make_unique<SdlBackend>(options);
  if (!backend->open(reason)) {
    return nullptr;
  }
  return backend;
}

}  // namespace tolva

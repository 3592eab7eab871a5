// The SDL2 backend's input: SDL's events translated into the program's mouse, keyboard-mouse keys
// and key buffer.

#include <SDL.h>

#include <algorithm>
#include <optional>

#include "platform/platform.h"
#include "platform/sdl_backend_private.h"
#include "platform/startup.h"
#include "platform/termination_signals.h"
#include "screen/display_memory.h"
#include "screen/pointer.h"

namespace tolva {

namespace {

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

// The window's size in the window system's units against the renderer's in pixels (they differ on
// a high-density display), to carry a point from one to the other.
class OutputScale {
 public:
  OutputScale(SDL_Window* window, SDL_Renderer* renderer) {
    SDL_GetWindowSize(window, &windowWidth_, &windowHeight_);
    SDL_GetRendererOutputSize(renderer, &outputWidth_, &outputHeight_);
  }
  SDL_Point toOutput(int x, int y) const {
    return {x * outputWidth_ / std::max(windowWidth_, 1),
            y * outputHeight_ / std::max(windowHeight_, 1)};
  }
  SDL_Point toWindow(int x, int y) const {
    return {x * windowWidth_ / std::max(outputWidth_, 1),
            y * windowHeight_ / std::max(outputHeight_, 1)};
  }

 private:
  int windowWidth_ = 0;
  int windowHeight_ = 0;
  int outputWidth_ = 0;
  int outputHeight_ = 0;
};

}  // namespace

void SdlBackend::mouseSetPosition(int x, int y) {
  mouseX_ = std::clamp(x + 1, 0, ScreenWidth - 1);
  mouseY_ = std::clamp(y + 1, 0, ScreenHeight - 1);
  if (SDL_GetMouseFocus() != window_.get() || picture_.w <= 0) {
    return;
  }
  // Move the system mouse too, to the middle of that pixel, so the next motion starts there.
  const SDL_Point target =
      OutputScale(window_.get(), renderer_.get())
          .toWindow(picture_.x + (2 * mouseX_ + 1) * picture_.w / (2 * ScreenWidth),
                    picture_.y + (2 * mouseY_ + 1) * picture_.h / (2 * ScreenHeight));
  warpEcho_ = target;
  SDL_WarpMouseInWindow(window_.get(), target.x, target.y);
}

// A press and its release can come in one pump (a quick click, a touchpad tap) while the program
// reads the buttons only once per poll; such a release waits for the next pump, so the press is
// always seen.
bool SdlBackend::pumpEvents() {
  if (terminationRequested() || windowDestroyed()) {
    quitProgram("");
  }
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
    case SDL_SYSWMEVENT:
      noteSystemEvent(*event.syswm.msg);
      return;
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
  const auto [x, y] = OutputScale(window_.get(), renderer_.get()).toOutput(windowX, windowY);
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

}  // namespace tolva

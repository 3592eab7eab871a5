// The SDL2 backend as a whole: opening and closing it, and the delays and polls that pump its
// events and present its frames.

#include "platform/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <string_view>

#include "platform/sdl_backend_private.h"
#include "platform/termination_signals.h"
#include "screen/display_memory.h"

namespace tolva {

namespace {

// An idle poll waits this long for an event; once nothing has happened for a while, longer. Any
// event ends the wait at once, and nothing in a polling loop depends on time passing, so the
// longer wait costs no responsiveness, only wake-ups.
constexpr int IdleWaitMilliseconds = 1;
constexpr int DeepIdleWaitMilliseconds = 10;
constexpr std::uint64_t DeepIdleAfterMilliseconds = 250;
constexpr std::uint64_t SignalCheckMilliseconds = 50;

// SDL falls back to its offscreen driver when no display can be reached; a game nobody can see
// is no start. The invisible drivers count only when SDL_VIDEODRIVER asks for them by name (the
// tests do).
bool realDisplay() {
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  if (driver != "offscreen" && driver != "dummy") {
    return true;
  }
  const char* requested = SDL_getenv("SDL_VIDEODRIVER");
  return requested != nullptr && std::string_view(requested).find(driver) != std::string_view::npos;
}

}  // namespace

bool SdlBackend::open(std::string& reason) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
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
  watchForLostDisplay();
  catchTerminationSignals();
  if (!createWindow(reason)) {
    return false;
  }
  watchConnection(window_.get());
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
    // Wake for a frame held back by the refresh limit, so the picture keeps up during a delay,
    // and now and then for a termination signal, which wakes no wait for events.
    std::uint64_t wait = std::min<std::uint64_t>(end - now, SignalCheckMilliseconds);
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

void SdlBackend::shutdown() {
  releaseTerminationSignals();
  closeSpeaker();
  closeVideo();
}

std::unique_ptr<PlatformBackend> startSdlBackend(const SdlOptions& options, std::string& reason) {
  auto backend = std::make_unique<SdlBackend>(options);
  if (!backend->open(reason)) {
    return nullptr;
  }
  return backend;
}

}  // namespace tolva

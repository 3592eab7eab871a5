// The SDL2 backend as a whole: opening and closing it, and the delays and polls that pump its
// events and present its frames.

#include "platform/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <thread>

#include "platform/fault_causes.h"
#include "platform/sdl_backend_private.h"
#include "platform/startup.h"
#include "platform/termination_signals.h"
#include "screen/display_memory.h"

namespace tolva {

namespace {

// A quiet poll sleeps until an event, a frame or the wake-up time is due, and at most this long
// (microseconds).
constexpr std::uint64_t LongestIdleSleep = 1000 * LongestQuietSleepMs;
// A termination signal wakes no wait for events: a delay looks for one at least this often
// (microseconds), the idle poll at least every LongestIdleSleep.
constexpr std::uint64_t SignalCheckMicroseconds = 50'000;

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

// Ends the stall watch however the start ends.
struct StallWatch {
  StallWatch() = default;
  ~StallWatch() { stopWatchingForStall(); }
  StallWatch(const StallWatch&) = delete;
  StallWatch& operator=(const StallWatch&) = delete;
};

void forgetEarlierFailures() {
  errno = 0;
  SDL_ClearError();
}

// Whether memory is short now: a modest block cannot be had. (The block is kept where the compiler
// cannot see it go unused, or the request would be dropped.)
bool memoryShort() {
  constexpr std::size_t ProbeBytes = 1 << 20;
  static void* volatile probe = nullptr;
  probe = std::malloc(ProbeBytes);
  const bool refused = probe == nullptr;
  std::free(probe);
  probe = nullptr;
  return refused;
}

// SDL and the libraries below it give up when memory runs short (SDL says so, a C library leaves
// ENOMEM behind, or SDL falls back on a driver that needs less after the display's own failed); a
// start that failed for that is the memory failure, not a missing display.
void endIfStartRanOutOfMemory() {
  if (errno == ENOMEM || std::string_view(SDL_GetError()) == "Out of memory" || memoryShort()) {
    memoryErrorHandler();
  }
}

}  // namespace

long long wallClockMicroseconds() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

bool SdlBackend::open(std::string& reason) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  catchTerminationSignals();
  addFaultCause(endIfMemoryRanOut);
  // A library below that has run out of memory may wait for ever instead of failing.
  watchForStall(endIfMemoryRanOut);
  const StallWatch watching;
  watchForLostDisplay();
  watchForProtocolErrors();
  forgetEarlierFailures();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    endIfStartRanOutOfMemory();
    reason = std::string("no display: ") + SDL_GetError();
    return false;
  }
  videoStarted_ = true;
  if (!realDisplay()) {
    endIfStartRanOutOfMemory();
    reason = std::string("no display: only SDL's ") + SDL_GetCurrentVideoDriver() +
             " video driver is available";
    return false;
  }
  forgetEarlierFailures();
  if (!createWindow(reason)) {
    endIfStartRanOutOfMemory();
    return false;
  }
  watchConnection(window_.get());
  watchWindow(window_.get());
  forgetEarlierFailures();
  createRenderer();
  if (renderer_ == nullptr) {
    endIfStartRanOutOfMemory();
    reason = std::string("no renderer: ") + SDL_GetError();
    return false;
  }
  openSpeaker();
  start_ = std::chrono::steady_clock::now();
  layOut();
  present();
  return true;
}

std::uint64_t SdlBackend::nowMicroseconds() const {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                        std::chrono::steady_clock::now() - start_)
                                        .count());
}

// Sleeps until an event comes (and handles it) or the time has passed.
void SdlBackend::waitForEvent(std::uint64_t microseconds) {
  if (microseconds == 0) {
    return;
  }
  if (microseconds < 1000) {
    std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
    return;
  }
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, static_cast<int>(microseconds / 1000)) != 0) {
    handle(event);
  }
}

// Real time passes while the window keeps answering: events are pumped and changed pages shown
// when showing them still ends before the deadline, which is fixed when the delay is asked.
void SdlBackend::delay(int milliseconds) {
  if (reportDelays_) {
    std::fprintf(stderr, "tolva: delay %d ms at %lld us\n", milliseconds, wallClockMicroseconds());
  }
  const std::uint64_t deadline =
      nowMicroseconds() + 1000 * static_cast<std::uint64_t>(std::max(milliseconds, 0));
  for (;;) {
    pumpEvents();
    presentIfDue(deadline);
    restSpeaker();
    const std::uint64_t now = nowMicroseconds();
    if (now >= deadline) {
      return;
    }
    // Wake for a frame held back by the refresh limit, so the picture keeps up during a delay,
    // and now and then for a termination signal.
    std::uint64_t wait = std::min(deadline - now, SignalCheckMicroseconds);
    if (frameWaiting()) {
      wait = std::clamp<std::uint64_t>(pacing_.untilNextFrame(now), 1, wait);
    }
    waitForEvent(wait);
  }
}

// When nothing happened since the previous poll and no key waits to be read, sleeps until the
// next event, a frame held back by the refresh limit or the wake-up time of the wait in progress
// is due; the pointer follows the mouse within a frame and the idle program hardly wakes.
void SdlBackend::poll() {
  const bool eventsCame = pumpEvents();
  const bool quiet =
      !eventsCame && !keyWaiting() && displayMemory().generation == generationAtLastPoll_;
  presentIfDue(std::nullopt);
  generationAtLastPoll_ = displayMemory().generation;
  if (!quiet) {
    return;
  }
  restSpeaker();
  const std::uint64_t now = nowMicroseconds();
  const std::optional<std::uint64_t> wakeUp = wakeUpTime();
  std::uint64_t wait =
      quietSleep(now, wakeUp ? std::optional(1000 * *wakeUp) : std::nullopt, LongestIdleSleep);
  if (frameWaiting()) {
    wait = std::min(wait, std::max<std::uint64_t>(pacing_.untilNextFrame(now), 1));
  }
  waitForEvent(wait);
}

void SdlBackend::shutdown() {
  closeSpeaker();
  closeVideo();
  releaseFaultCauses();
}

std::unique_ptr<PlatformBackend> startSdlBackend(const WindowOptions& options,
                                                 std::string& reason) {
  auto backend = std::make_unique<SdlBackend>(options);
  if (!backend->open(reason)) {
    return nullptr;
  }
  return backend;
}

}  // namespace tolva

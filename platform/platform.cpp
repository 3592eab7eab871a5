#include "platform/platform.h"

#include <array>
#include <cstddef>
#include <optional>

#include "platform/quiet_backend.h"

namespace tolva {

namespace {

// The type-ahead buffer: a fixed ring, so that reading and dropping keys never allocates (the
// memory-failure screen waits on it).
class KeyBuffer {
 public:
  bool empty() const { return count_ == 0; }
  void push(char key) {
    if (count_ == keys_.size()) {
      return;
    }
    keys_[(head_ + count_) % keys_.size()] = key;
    ++count_;
  }
  // Both bytes of an extended key go in, or neither.
  void pushPair(char first, char second) {
    if (count_ + 2 > keys_.size()) {
      return;
    }
    push(first);
    push(second);
  }
  char pop() {
    const char key = keys_[head_];
    head_ = (head_ + 1) % keys_.size();
    --count_;
    return key;
  }
  void clear() { head_ = count_ = 0; }

 private:
  std::array<char, KeyBufferSize> keys_{};
  std::size_t head_ = 0;
  std::size_t count_ = 0;
};

// The platform layer's own state: the key buffer, the keyboard hook and the attached backend.
// shutdownPlatform empties it again, all but the quiet stand-in and the hook.
struct PlatformState {
  PlatformState() = default;
  // A backend still attached when the process ends was not shut down: the process is ending
  // behind the program's back (a library's exit). It is left to the operating system, as a
  // destructor of a static object must not call into a window system in an unknown state.
  ~PlatformState() { static_cast<void>(owned.release()); }
  PlatformState(const PlatformState&) = delete;
  PlatformState& operator=(const PlatformState&) = delete;

  KeyBuffer keyBuffer;
  KeyboardHook keyboardHook = nullptr;
  PlatformBackend* attached = nullptr;
  std::optional<std::uint64_t> wakeUpTime;
  std::unique_ptr<PlatformBackend> owned;
  // Answers while no backend is attached; lives for the whole run once made.
  std::unique_ptr<QuietBackend> quietBackend;
  int instantDelays = 0;  // how many InstantDelays live
};

PlatformState& platformState() {
  static PlatformState state;
  return state;
}

PlatformBackend& platform() {
  if (platformState().attached == nullptr) {
    if (platformState().quietBackend == nullptr) {
      platformState().quietBackend = std::make_unique<QuietBackend>();
    }
    attachPlatform(*platformState().quietBackend);
  }
  return *platformState().attached;
}

}  // namespace

void attachPlatform(PlatformBackend& backend) {
  platformState().attached = &backend;
}

void attachPlatform(std::unique_ptr<PlatformBackend> backend) {
  platformState().owned = std::move(backend);
  platformState().attached = platformState().owned.get();
}

void detachPlatform(PlatformBackend& backend) {
  if (platformState().attached == &backend) {
    platformState().attached = nullptr;
  }
}

bool platformAttached() {
  return platformState().attached != nullptr &&
         platformState().attached != platformState().quietBackend.get();
}

void shutdownPlatform() {
  if (platformState().attached != nullptr) {
    platformState().attached->shutdown();
  }
  platformState().attached = nullptr;
  platformState().owned.reset();
  platformState().keyBuffer.clear();
}

void Sound(int hertz) {
  platform().sound(hertz);
}
void NoSound() {
  platform().noSound();
}
void Delay(int milliseconds) {
  if (platformState().instantDelays == 0) {
    platform().delay(milliseconds);
  }
}

InstantDelays::InstantDelays() {
  ++platformState().instantDelays;
}

InstantDelays::~InstantDelays() {
  --platformState().instantDelays;
}
std::uint64_t elapsedMilliseconds() {
  return platform().elapsedMilliseconds();
}

bool KeyPressed() {
  pollPlatform();
  return !platformState().keyBuffer.empty();
}

bool keyWaiting() {
  return !platformState().keyBuffer.empty();
}

char ReadKey() {
  while (!KeyPressed()) {
  }
  return platformState().keyBuffer.pop();
}

bool mouseDriverPresent() {
  return platform().mouseDriverPresent();
}
MouseReading mouseRead() {
  return platform().mouseRead();
}
void mouseSetPosition(int x, int y) {
  platform().mouseSetPosition(x, y);
}
void pollPlatform() {
  platform().poll();
}
WakeUpTime::WakeUpTime(std::uint64_t milliseconds) : outer_(platformState().wakeUpTime) {
  platformState().wakeUpTime = milliseconds;
}

WakeUpTime::~WakeUpTime() {
  platformState().wakeUpTime = outer_;
}

std::optional<std::uint64_t> wakeUpTime() {
  return platformState().wakeUpTime;
}
void textEntry(bool on) {
  platform().textEntry(on);
}

KeyboardHook installKeyboardHook(KeyboardHook hook) {
  const KeyboardHook previous = platformState().keyboardHook;
  platformState().keyboardHook = hook;
  return previous;
}

void deliverKeypadKey(std::uint8_t scanCode, bool shift) {
  if (platformState().keyboardHook != nullptr) {
    platformState().keyboardHook(scanCode, shift);
  } else if ((scanCode & 0x80) == 0) {
    deliverExtendedKey(scanCode);
  }
}

void deliverKey(char key) {
  platformState().keyBuffer.push(key);
}

void deliverExtendedKey(std::uint8_t code) {
  platformState().keyBuffer.pushPair('\0', static_cast<char>(code));
}

}  // namespace tolva

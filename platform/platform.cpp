#include "platform/platform.h"

#include <array>
#include <cstddef>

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
  std::array<char, 64> keys_{};
  std::size_t head_ = 0;
  std::size_t count_ = 0;
};

KeyBuffer keyBuffer;
KeyboardHook keyboardHook = nullptr;
PlatformBackend* attached = nullptr;
std::unique_ptr<PlatformBackend> owned;
// Answers while no backend is attached; lives for the whole run once made.
std::unique_ptr<QuietBackend> quietBackend;

PlatformBackend& platform() {
  if (attached == nullptr) {
    if (quietBackend == nullptr) {
      quietBackend = std::make_unique<QuietBackend>();
    }
    attachPlatform(*quietBackend);
  }
  return *attached;
}

}  // namespace

void attachPlatform(PlatformBackend& backend) {
  attached = &backend;
}

void attachPlatform(std::unique_ptr<PlatformBackend> backend) {
  owned = std::move(backend);
  attached = owned.get();
}

void detachPlatform(PlatformBackend& backend) {
  if (attached == &backend) {
    attached = nullptr;
  }
}

bool platformAttached() {
  return attached != nullptr && attached != quietBackend.get();
}

void shutdownPlatform() {
  if (attached != nullptr) {
    attached->shutdown();
  }
  attached = nullptr;
  owned.reset();
  keyBuffer.clear();
}

void Sound(int hertz) {
  platform().sound(hertz);
}
void NoSound() {
  platform().noSound();
}
void Delay(int milliseconds) {
  platform().delay(milliseconds);
}
std::uint64_t elapsedMilliseconds() {
  return platform().elapsedMilliseconds();
}

bool KeyPressed() {
  pollPlatform();
  return !keyBuffer.empty();
}

char ReadKey() {
  while (!KeyPressed()) {
  }
  return keyBuffer.pop();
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

KeyboardHook installKeyboardHook(KeyboardHook hook) {
  const KeyboardHook previous = keyboardHook;
  keyboardHook = hook;
  return previous;
}

void deliverKeypadKey(std::uint8_t scanCode, bool shift) {
  if (keyboardHook != nullptr) {
    keyboardHook(scanCode, shift);
  } else if ((scanCode & 0x80) == 0) {
    deliverExtendedKey(scanCode);
  }
}

void deliverKey(char key) {
  keyBuffer.push(key);
}

void deliverExtendedKey(std::uint8_t code) {
  keyBuffer.pushPair('\0', static_cast<char>(code));
}

}  // namespace tolva

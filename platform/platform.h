#pragma once
// The narrow platform interface the program stands on: speaker and time, the key buffer, the
// mouse, and the poll that keeps the window alive. Two backends implement it: SDL2 (the default,
// sdl_backend.h) and headless (tests: virtual clock, scripted input, tone log, PNG dumps;
// headless.h). Until a backend is attached, a quiet stand-in answers (quiet_backend.h), so code
// that only delays or polls runs anywhere.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace tolva {

// Speaker and time.
void Sound(int hertz);
void NoSound();
void Delay(int milliseconds);
std::uint64_t elapsedMilliseconds();  // since the platform started

// While one lives, Delay returns at once: a table laid out again from its record appears whole,
// without the pauses of its animations.
class InstantDelays {
 public:
  InstantDelays();
  ~InstantDelays();
  InstantDelays(const InstantDelays&) = delete;
  InstantDelays& operator=(const InstantDelays&) = delete;
};

// Key buffer: KeyPressed tells whether a key waits; ReadKey takes it (an extended key reads as
// 0 first, then its code), waiting for one if none is there.
bool KeyPressed();
char ReadKey();
// Whether a key waits in the buffer, without polling: a backend's poll does not sleep then.
bool keyWaiting();

// The mouse as the pointer module sees it, in the mouse driver's coordinates: one less than the
// picture pixel under the mouse, so the pointer (driver position + 1) lands exactly on that
// pixel and stays within 0..639 x 0..349. Buttons: bit 0 left, bit 1 right.
struct MouseReading {
  std::uint16_t buttons = 0;
  int x = 0;
  int y = 0;
};
bool mouseDriverPresent();
MouseReading mouseRead();
void mouseSetPosition(int x, int y);

// Pumps pending input, presents the visual page if it changed, and, when nothing happened since
// the previous poll, sleeps until the next event or the wake-up time of the wait in progress (none
// at all once that time has come), at most a quarter of a second (on the headless backend:
// advances the clock 1 ms). Every polling loop of the program goes through readPointer or
// KeyPressed, which call it.
void pollPlatform();

// A polling loop that waits for a time (in elapsedMilliseconds) holds one of these while it
// waits, so that no quiet poll of the loop sleeps past that time. The wake-up time of a loop
// inside another replaces the outer one until the inner loop ends.
class WakeUpTime {
 public:
  explicit WakeUpTime(std::uint64_t milliseconds);
  ~WakeUpTime();
  WakeUpTime(const WakeUpTime&) = delete;
  WakeUpTime& operator=(const WakeUpTime&) = delete;

 private:
  std::optional<std::uint64_t> outer_;
};
// The time the wait in progress is for, if a polling loop waits for one.
std::optional<std::uint64_t> wakeUpTime();

// The longest a quiet poll sleeps in a real window, in milliseconds: a polling loop that waits for
// a time without holding a WakeUpTime still goes on, and the idle program wakes 4 times a second.
inline constexpr std::uint64_t LongestQuietSleepMs = 250;

// How long a quiet poll at `now` may sleep: until `wakeUp`, not at all once it has come, and
// never longer than `longest` (all in one unit).
constexpr std::uint64_t quietSleep(std::uint64_t now, std::optional<std::uint64_t> wakeUp,
                                   std::uint64_t longest) {
  if (!wakeUp) {
    return longest;
  }
  return *wakeUp > now ? std::min(*wakeUp - now, longest) : 0;
}

// One backend. The free functions above forward to the attached one.
class PlatformBackend {
 public:
  virtual ~PlatformBackend() = default;
  virtual void sound(int hertz) = 0;
  virtual void noSound() = 0;
  virtual void delay(int milliseconds) = 0;
  virtual std::uint64_t elapsedMilliseconds() = 0;
  virtual bool mouseDriverPresent() = 0;
  virtual MouseReading mouseRead() = 0;
  virtual void mouseSetPosition(int x, int y) = 0;
  virtual void poll() = 0;
  // Silences the speaker and lets go of the window and devices; called once at the end.
  virtual void shutdown() = 0;
};

// Makes `backend` the one the program uses; the caller keeps ownership (a test's headless).
void attachPlatform(PlatformBackend& backend);
// Makes `backend` the one the program uses, owned until shutdownPlatform.
void attachPlatform(std::unique_ptr<PlatformBackend> backend);
// Forgets `backend` if it is the attached one (it is being destroyed).
void detachPlatform(PlatformBackend& backend);
// Whether a backend was attached (the quiet stand-in does not count).
bool platformAttached();
// Shuts the attached backend down and detaches it; the key buffer is emptied.
void shutdownPlatform();

// The keyboard hook: the handler that receives the keyboard-mouse keys (keypad 7 8 9 4 6 1 2 3
// and the separate arrow, Home, PgUp, End and PgDn keys) as scan codes, press or release (bit 7
// set), with the Shift state. Installing returns the previous handler so it can be put back.
// Without a handler those keys go to the key buffer as extended keys.
using KeyboardHook = void (*)(std::uint8_t scanCode, bool shift);
KeyboardHook installKeyboardHook(KeyboardHook hook);

// Input from the backends: a keyboard-mouse key event, or a key for the key buffer (an ordinary
// character, or an extended key's code, read as 0 then the code). A full buffer drops the key;
// it holds KeyBufferSize characters (an extended key takes two).
inline constexpr std::size_t KeyBufferSize = 64;
void deliverKeypadKey(std::uint8_t scanCode, bool shift);
void deliverKey(char key);
void deliverExtendedKey(std::uint8_t code);

// Extended key codes the backends deliver.
enum ExtendedKey : std::uint8_t {
  KeyF1 = 0x3B,  // F2..F10 follow: 0x3C..0x44
  KeyInsert = 0x52,
  KeyDelete = 0x53,
  KeyF11 = 0x85,
  KeyF12 = 0x86,
  // A key pressed with Ctrl, Alt or the system key: no dialog takes it as a character.
  KeyCombination = 0xFE,
  // A character beyond ASCII (an accented letter, another script): no font of the program has it.
  KeyForeign = 0xFF,
};

}  // namespace tolva

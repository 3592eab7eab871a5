#include "platform/web_backend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/startup.h"
#include "screen/display_memory.h"
#include "screen/ega_palette.h"
#include "screen/pointer.h"

// The page's side (platform/web/library.js).
extern "C" {
int tolva_open_page(int aspect, int volume);
void tolva_close_page();
void tolva_show_frame(const std::uint32_t* rgba, int drawn, int x, int y, int width, int height);
void tolva_picture_rect(double* rect);
int tolva_wait(double milliseconds, int wakeable);
void tolva_wake();
void tolva_speaker(int hertz, double atMilliseconds);
void tolva_start_sound();
void tolva_toggle_fullscreen();
void tolva_text_entry(int on);
}

namespace tolva {

namespace {

constexpr const char* Canvas = "#screen";
// Frames follow the player's hand at the display's rate; what the program animates on its own
// (slides, autoplay) every other refresh, which halves what the browser spends painting.
constexpr std::uint64_t FrameMilliseconds = 16;
constexpr std::uint64_t UnattendedFrameMilliseconds = 33;
constexpr std::uint64_t AttendedForMilliseconds = 250;
// A wake-up time that came this recently is the time the program acts at (programTime); one long
// past, held by a loop that only looks for input and goes on, is not.
constexpr std::uint64_t LateWakeUpMilliseconds = 50;
// A program that keeps busy without a quiet poll still lets the page breathe this often.
constexpr std::uint64_t BusyYieldMilliseconds = 10;

// Touched: a finger came down there; the pointer goes there, even where it was before.
enum class PagePointer : std::uint8_t { Moved, Pressed, Released, Touched };

// One input event from the page, kept until the program polls.
struct InputEvent {
  enum class Kind : std::uint8_t { Motion, Button, Keypad, Key, Extended };
  Kind kind = Kind::Motion;
  bool down = false;  // a button pressed; a motion made by a finger coming down
  bool shift = false;
  std::uint8_t code = 0;  // button bit, keypad scan code, extended key code or character
  int x = 0;              // picture pixel under the mouse
  int y = 0;
};

// A fixed ring, so that events arriving while memory is exhausted (the memory-failure screen
// waits for a click) never allocate. A full queue drops the newest event.
class InputQueue {
 public:
  bool empty() const { return count_ == 0; }
  std::size_t size() const { return count_; }
  void push(const InputEvent& event) {
    // Successive motions only matter for where they end (and whether a finger came down).
    if (event.kind == InputEvent::Kind::Motion && count_ > 0 &&
        back().kind == InputEvent::Kind::Motion) {
      const bool touched = back().down || event.down;
      back() = event;
      back().down = touched;
      return;
    }
    if (count_ == events_.size()) {
      return;
    }
    events_[(head_ + count_) % events_.size()] = event;
    ++count_;
  }
  const InputEvent& front() const { return events_[head_]; }
  void pop() {
    head_ = (head_ + 1) % events_.size();
    --count_;
  }
  void clear() { head_ = count_ = 0; }

 private:
  InputEvent& back() { return events_[(head_ + count_ - 1) % events_.size()]; }
  std::array<InputEvent, 256> events_{};
  std::size_t head_ = 0;
  std::size_t count_ = 0;
};

// The keyboard-mouse key of a physical key (KeyboardEvent.code, so NumLock never matters): the
// keypad's 7 8 9 4 6 1 2 3 and the separate keys that stand for them.
std::optional<std::uint8_t> keypadCodeOf(std::string_view code) {
  struct Entry {
    std::string_view keypad;
    std::string_view separate;
    std::uint8_t scanCode;
  };
  static constexpr std::array<Entry, 8> Keys = {{
      {"Numpad7", "Home", KeypadHome},
      {"Numpad8", "ArrowUp", KeypadUp},
      {"Numpad9", "PageUp", KeypadPgUp},
      {"Numpad4", "ArrowLeft", KeypadLeft},
      {"Numpad6", "ArrowRight", KeypadRight},
      {"Numpad1", "End", KeypadEnd},
      {"Numpad2", "ArrowDown", KeypadDown},
      {"Numpad3", "PageDown", KeypadPgDn},
  }};
  for (const Entry& entry : Keys) {
    if (code == entry.keypad || code == entry.separate) {
      return entry.scanCode;
    }
  }
  return std::nullopt;
}

bool isModifierKey(std::string_view key) {
  return key == "Control" || key == "Alt" || key == "AltGraph" || key == "Meta" || key == "Shift" ||
         key == "CapsLock" || key == "NumLock" || key == "OS";
}

// The keys that reach the key buffer by name (KeyboardEvent.key): control characters and
// extended keys.
struct NamedKey {
  std::string_view name;
  InputEvent::Kind kind;
  std::uint8_t code;
};
constexpr std::uint8_t functionKey(int n) {
  return static_cast<std::uint8_t>(KeyF1 + n - 1);
}
constexpr std::array<NamedKey, 17> NamedKeys = {{
    {"Enter", InputEvent::Kind::Key, '\r'},
    {"Backspace", InputEvent::Kind::Key, '\b'},
    {"Escape", InputEvent::Kind::Key, 0x1B},
    {"Tab", InputEvent::Kind::Key, '\t'},
    {"Insert", InputEvent::Kind::Extended, KeyInsert},
    {"Delete", InputEvent::Kind::Extended, KeyDelete},
    {"F1", InputEvent::Kind::Extended, functionKey(1)},
    {"F2", InputEvent::Kind::Extended, functionKey(2)},
    {"F3", InputEvent::Kind::Extended, functionKey(3)},
    {"F4", InputEvent::Kind::Extended, functionKey(4)},
    {"F5", InputEvent::Kind::Extended, functionKey(5)},
    {"F6", InputEvent::Kind::Extended, functionKey(6)},
    {"F7", InputEvent::Kind::Extended, functionKey(7)},
    {"F8", InputEvent::Kind::Extended, functionKey(8)},
    {"F9", InputEvent::Kind::Extended, functionKey(9)},
    {"F10", InputEvent::Kind::Extended, functionKey(10)},
    {"F12", InputEvent::Kind::Extended, KeyF12},
}};

// The key-buffer event of a key that is not a keyboard-mouse key, if it types anything: a named
// key, a printable character, or a character beyond ASCII (2 to 4 bytes of UTF-8). Other named
// keys ("Dead", "ContextMenu", ...) are longer ASCII words and type nothing.
std::optional<InputEvent> bufferEventOf(std::string_view key) {
  for (const NamedKey& named : NamedKeys) {
    if (key == named.name) {
      return InputEvent{named.kind, true, false, named.code};
    }
  }
  if (key.size() == 1 && key[0] >= ' ' && key[0] <= '~') {
    return InputEvent{InputEvent::Kind::Key, true, false, static_cast<std::uint8_t>(key[0])};
  }
  if (!key.empty() && static_cast<unsigned char>(key[0]) >= 0xC0 && key.size() <= 4) {
    return InputEvent{InputEvent::Kind::Extended, true, false, KeyForeign};
  }
  return std::nullopt;
}

constexpr std::size_t PageBytes = static_cast<std::size_t>(ScreenHeight) * PlaneRowBytes;

// Where a page differs from the one shown: rows [top, bottom) and byte columns [left, right) of
// the planes.
struct ChangedArea {
  int left = PlaneRowBytes;
  int top = ScreenHeight;
  int right = 0;
  int bottom = 0;
};

class WebBackend final : public PlatformBackend {
 public:
  explicit WebBackend(const WindowOptions& options) : options_(options) {}
  ~WebBackend() override { shutdown(); }
  WebBackend(const WebBackend&) = delete;
  WebBackend& operator=(const WebBackend&) = delete;

  bool open();

  void sound(int hertz) override { tolva_speaker(hertz, start_ + programTime()); }
  void noSound() override { tolva_speaker(0, start_ + programTime()); }
  void delay(int milliseconds) override;
  std::uint64_t elapsedMilliseconds() override {
    return static_cast<std::uint64_t>(emscripten_get_now() - start_);
  }
  bool mouseDriverPresent() override { return true; }
  MouseReading mouseRead() override {
    unreadPresses_ = 0;
    return MouseReading{buttons_, mouseX_ - 1, mouseY_ - 1};
  }
  void mouseSetPosition(int x, int y) override;
  void poll() override;
  void textEntry(bool on) override { tolva_text_entry(on ? 1 : 0); }
  void shutdown() override;

  // Input the page makes itself (touch, the on-screen keyboard's field): the pointer moved to,
  // or a button pressed or released at, a point of the page in CSS pixels; a typed character.
  void pagePointer(PagePointer what, double clientX, double clientY, std::uint16_t bit);
  void pageTyped(int character);

  // Whether the program waits for input with nothing left to do or to show: for the page's test
  // driver.
  bool idle() const {
    return quietPolls_ >= 2 && queue_.empty() && !keyWaiting() && !pageChanged();
  }

 private:
  static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* self);
  static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void* self);
  void queue(const InputEvent& event);
  bool mouseEvent(int type, const EmscriptenMouseEvent& event);
  bool keyEvent(int type, const EmscriptenKeyboardEvent& event);
  void picturePixel(double clientX, double clientY, int& x, int& y) const;
  void moveMouse(int x, int y);

  double programTime();
  void deadlineReached(std::uint64_t deadline);
  bool pump();
  void apply(const InputEvent& event);
  void yieldFor(double milliseconds, bool wakeable);
  void wokeFor(std::optional<std::uint64_t> wakeUp, std::uint64_t now);
  bool pageChanged() const;
  std::uint64_t untilNextFrame(std::uint64_t now) const;
  std::optional<ChangedArea> changedArea() const;
  void presentIfDue();
  void present();

  WindowOptions options_;
  bool open_ = false;
  double start_ = emscripten_get_now();
  InputQueue queue_;
  int mouseX_ = ScreenWidth / 2;  // the picture pixel under the mouse
  int mouseY_ = ScreenHeight / 2;
  std::uint16_t buttons_ = 0;
  std::uint16_t unreadPresses_ = 0;  // buttons pressed since the program last read them
  int pollsSincePress_ = 0;
  // Where the real mouse was last seen: the pointer that the program placed (mouseSetPosition)
  // stays placed until the mouse moves away from here.
  int realX_ = -1;
  int realY_ = -1;
  // The last time the program waited for (a delay's end, a wake-up time) and when the wait for it
  // ended, in elapsedMilliseconds.
  std::uint64_t deadline_ = 0;
  std::uint64_t deadlineReachedAt_ = 0;

  std::vector<std::uint32_t> pixels_ = std::vector<std::uint32_t>(PagePixelCount);
  // The visual page's planes as the canvas last got them; nothing until the first present.
  std::array<std::array<std::uint8_t, PageBytes>, PlaneCount> shownPlanes_{};
  bool anyShown_ = false;
  std::uint64_t shownGeneration_ = 0;
  int shownPage_ = -1;
  std::uint64_t lastPresent_ = 0;
  std::uint64_t lastInput_ = 0;
  std::uint64_t lastYield_ = 0;
  std::uint64_t generationAtLastPoll_ = 0;
  std::uint64_t delays_ = 0;
  std::uint64_t delaysAtLastPoll_ = 0;
  int quietPolls_ = 0;
};

WebBackend* openBackend = nullptr;

bool WebBackend::open() {
  if (tolva_open_page(options_.aspect ? 1 : 0, options_.volume) == 0) {
    return false;
  }
  void* self = this;
  emscripten_set_mousedown_callback(Canvas, self, true, onMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, true, onMouse);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, true, onMouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, true, onKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, true, onKey);
  open_ = true;
  openBackend = this;
  present();
  return true;
}

void WebBackend::shutdown() {
  if (!open_) {
    return;
  }
  open_ = false;
  openBackend = nullptr;
  emscripten_html5_remove_all_event_listeners();
  queue_.clear();
  tolva_close_page();
}

EM_BOOL WebBackend::onMouse(int type, const EmscriptenMouseEvent* event, void* self) {
  return static_cast<WebBackend*>(self)->mouseEvent(type, *event) ? EM_TRUE : EM_FALSE;
}

EM_BOOL WebBackend::onKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
  return static_cast<WebBackend*>(self)->keyEvent(type, *event) ? EM_TRUE : EM_FALSE;
}

// Input wakes a waiting poll at once.
void WebBackend::queue(const InputEvent& event) {
  queue_.push(event);
  lastInput_ = elapsedMilliseconds();
  quietPolls_ = 0;
  tolva_wake();
}

// The mouse anywhere on the page maps through the picture's rectangle, clamped; only presses
// on the picture count, so the page's own button stays the page's.
bool WebBackend::mouseEvent(int type, const EmscriptenMouseEvent& event) {
  InputEvent input;
  picturePixel(static_cast<double>(event.clientX), static_cast<double>(event.clientY), input.x,
               input.y);
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
    queue(input);
    return false;
  }
  const std::uint16_t bit = event.button == 0 ? 1 : event.button == 2 ? 2 : 0;
  if (bit == 0) {
    return false;
  }
  const bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
  if (down) {
    tolva_start_sound();
  }
  input.kind = InputEvent::Kind::Button;
  input.down = down;
  input.code = static_cast<std::uint8_t>(bit);
  queue(input);
  return down;
}

void WebBackend::picturePixel(double clientX, double clientY, int& x, int& y) const {
  std::array<double, 4> rect{};  // left, top, width, height in CSS pixels
  tolva_picture_rect(rect.data());
  const double width = std::max(rect[2], 1.0);
  const double height = std::max(rect[3], 1.0);
  const auto column = static_cast<int>((clientX - rect[0]) * ScreenWidth / width);
  const auto row = static_cast<int>((clientY - rect[1]) * ScreenHeight / height);
  x = std::clamp(column, 0, ScreenWidth - 1);
  y = std::clamp(row, 0, ScreenHeight - 1);
}

// True when the browser must not act on the key as well (scrolling, going back, its help).
// Combinations with Ctrl, Alt or the system key stay the browser's: they reach the program only
// as "a combination", as on the desktop.
bool WebBackend::keyEvent(int type, const EmscriptenKeyboardEvent& event) {
  const std::string_view code = event.code;
  const std::string_view key = event.key;
  const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
  if (down) {
    tolva_start_sound();
  }
  const bool altGraph = event.ctrlKey && event.altKey;
  if (down && (code == "F11" || (key == "Enter" && event.altKey))) {
    if (!event.repeat) {
      tolva_toggle_fullscreen();
    }
    return true;
  }
  if (const auto keypad = keypadCodeOf(code)) {
    const auto scanCode = static_cast<std::uint8_t>(down ? *keypad : *keypad | KeyReleased);
    queue(InputEvent{InputEvent::Kind::Keypad, down, event.shiftKey != 0, scanCode});
    return true;
  }
  if (!down || isModifierKey(key)) {
    return false;
  }
  if ((event.ctrlKey || event.altKey || event.metaKey) && !altGraph) {
    queue(InputEvent{InputEvent::Kind::Extended, true, false, KeyCombination});
    return false;
  }
  const auto input = bufferEventOf(key);
  if (!input) {
    return false;
  }
  queue(*input);
  return key != "F5" && key != "F12";
}

// A press and its release can both arrive before the program polls (a quick click, a tap), and
// some polls read no buttons (KeyPressed); such a release waits until the program has read the
// buttons, so the press is always seen. (A program that ignores the mouse never reads them: a
// few polls later the release goes through all the same.)
bool WebBackend::pump() {
  constexpr int PollsHeldAtMost = 4;
  bool any = false;
  ++pollsSincePress_;
  while (!queue_.empty()) {
    const InputEvent event = queue_.front();
    if (event.kind == InputEvent::Kind::Button) {
      if (!event.down && (unreadPresses_ & event.code) != 0 && pollsSincePress_ < PollsHeldAtMost) {
        break;
      }
      if (event.down) {
        unreadPresses_ |= event.code;
        pollsSincePress_ = 0;
      }
    }
    // Typed text (a word from the device's keyboard comes at once) goes to the key buffer one
    // key at a time, each once the program has taken the one before: a dialog that ends with keys
    // still in the buffer loses them.
    const bool typed =
        event.kind == InputEvent::Kind::Key || event.kind == InputEvent::Kind::Extended;
    if (typed && keyWaiting()) {
      break;
    }
    queue_.pop();
    apply(event);
    any = true;
  }
  return any;
}

void WebBackend::apply(const InputEvent& event) {
  switch (event.kind) {
    case InputEvent::Kind::Motion:
      if (event.down) {
        realX_ = realY_ = -1;
      }
      moveMouse(event.x, event.y);
      return;
    case InputEvent::Kind::Button:
      buttons_ = event.down ? (buttons_ | event.code) : (buttons_ & ~event.code);
      moveMouse(event.x, event.y);
      return;
    case InputEvent::Kind::Keypad:
      deliverKeypadKey(event.code, event.shift);
      return;
    case InputEvent::Kind::Key:
      deliverKey(static_cast<char>(event.code));
      return;
    case InputEvent::Kind::Extended:
      deliverExtendedKey(event.code);
      return;
  }
}

// A press or release where the mouse already was is no move: the pointer stays where the program
// may have placed it.
void WebBackend::moveMouse(int x, int y) {
  if (x == realX_ && y == realY_) {
    return;
  }
  realX_ = mouseX_ = x;
  realY_ = mouseY_ = y;
}

// The browser has no way to move the system mouse: the pointer moves, and the next move of the
// mouse takes it from there.
void WebBackend::mouseSetPosition(int x, int y) {
  mouseX_ = std::clamp(x + 1, 0, ScreenWidth - 1);
  mouseY_ = std::clamp(y + 1, 0, ScreenHeight - 1);
}

// A wait that finds the heap used up is memory running out, as a failed allocation is: the
// memory-failure screen, unless it is already up.
void WebBackend::yieldFor(double milliseconds, bool wakeable) {
  const bool memoryRanOut = tolva_wait(milliseconds, wakeable ? 1 : 0) != 0;
  lastYield_ = elapsedMilliseconds();
  if (memoryRanOut && !memoryFailureShown()) {
    memoryErrorHandler();
  }
}

// Real time passes in the browser: input is taken and changed pages are shown meanwhile.
void WebBackend::delay(int milliseconds) {
  ++delays_;
  const std::uint64_t end = static_cast<std::uint64_t>(programTime()) +
                            static_cast<std::uint64_t>(std::max(milliseconds, 0));
  for (;;) {
    pump();
    presentIfDue();
    const std::uint64_t now = elapsedMilliseconds();
    if (now >= end) {
      deadlineReached(end);
      return;
    }
    // The page does not change during a delay: a frame held back that falls due shortly before the
    // delay ends is shown at its end, with no wake-up of its own.
    std::uint64_t wait = end - now;
    const std::uint64_t frameDue = untilNextFrame(now);
    if (pageChanged() && frameDue + FrameMilliseconds < wait) {
      wait = std::max<std::uint64_t>(frameDue, 1);
    }
    yieldFor(static_cast<double>(wait), false);
  }
}

void WebBackend::poll() {
  const bool inputCame = pump();
  const std::uint64_t generation = displayMemory().generation;
  const bool quiet =
      !inputCame && generation == generationAtLastPoll_ && delays_ == delaysAtLastPoll_;
  presentIfDue();
  generationAtLastPoll_ = generation;
  delaysAtLastPoll_ = delays_;
  const std::uint64_t now = elapsedMilliseconds();
  if (!quiet) {
    quietPolls_ = 0;
    if (now >= lastYield_ + BusyYieldMilliseconds) {
      yieldFor(0, false);
    }
    return;
  }
  ++quietPolls_;
  // A quiet poll sleeps until input, a frame held back or the wake-up time of the wait in progress,
  // and not at all once that time has come: the loop that waits for it looks at the clock again.
  const std::optional<std::uint64_t> wakeUp = wakeUpTime();
  std::uint64_t wait = quietSleep(now, wakeUp, LongestQuietSleepMs);
  if (wait == 0) {
    wokeFor(wakeUp, now);
    if (now >= lastYield_ + BusyYieldMilliseconds) {
      yieldFor(0, false);
    }
    return;
  }
  if (pageChanged()) {
    wait = std::min(wait, std::max<std::uint64_t>(untilNextFrame(now), 1));
  }
  yieldFor(static_cast<double>(wait), true);
  wokeFor(wakeUp, elapsedMilliseconds());
}

void WebBackend::wokeFor(std::optional<std::uint64_t> wakeUp, std::uint64_t now) {
  if (wakeUp && *wakeUp <= now && now - *wakeUp <= LateWakeUpMilliseconds) {
    deadlineReached(*wakeUp);
  }
}

void WebBackend::deadlineReached(std::uint64_t deadline) {
  deadline_ = deadline;
  deadlineReachedAt_ = elapsedMilliseconds();
}

// The time the program acts at: right after a wait, the time it waited for, however late the
// browser woke the page. Tones start and end, and delays count, from it: each tone lasts as long
// as the program asked, and the gaps between tones are the program's.
double WebBackend::programTime() {
  constexpr std::uint64_t RightAfterMilliseconds = 4;
  const std::uint64_t now = elapsedMilliseconds();
  if (deadlineReachedAt_ + RightAfterMilliseconds >= now && deadline_ <= now) {
    return static_cast<double>(deadline_);
  }
  return static_cast<double>(now);
}

void WebBackend::pagePointer(PagePointer what, double clientX, double clientY, std::uint16_t bit) {
  InputEvent input;
  picturePixel(clientX, clientY, input.x, input.y);
  input.down = what == PagePointer::Touched;
  if (what == PagePointer::Pressed || what == PagePointer::Released) {
    tolva_start_sound();
    input.kind = InputEvent::Kind::Button;
    input.down = what == PagePointer::Pressed;
    input.code = static_cast<std::uint8_t>(bit);
  }
  queue(input);
}

// Letters and the like as the keyboard would type them; any other character is foreign.
void WebBackend::pageTyped(int character) {
  if (character == '\r' || character == '\b' || (character >= ' ' && character <= '~')) {
    queue(InputEvent{InputEvent::Kind::Key, true, false, static_cast<std::uint8_t>(character)});
  } else if (character > '~') {
    queue(InputEvent{InputEvent::Kind::Extended, true, false, KeyForeign});
  }
}

bool WebBackend::pageChanged() const {
  const DisplayMemory& memory = displayMemory();
  return memory.generation != shownGeneration_ || memory.visualPage != shownPage_;
}

std::uint64_t WebBackend::untilNextFrame(std::uint64_t now) const {
  const bool attended = now < lastInput_ + AttendedForMilliseconds;
  const std::uint64_t due =
      lastPresent_ + (attended ? FrameMilliseconds : UnattendedFrameMilliseconds);
  return due > now ? due - now : 0;
}

// At most one frame per display refresh: the browser paints only then anyway.
void WebBackend::presentIfDue() {
  if (pageChanged() && untilNextFrame(elapsedMilliseconds()) == 0) {
    present();
  }
}

// The rectangle of the visual page that differs from what the canvas shows, if any: pages that
// the program redraws as they were (a menu closed over what it covered, a card drawn again where it
// lay) cost the page no painting.
std::optional<ChangedArea> WebBackend::changedArea() const {
  if (!anyShown_) {
    return ChangedArea{0, 0, PlaneRowBytes, ScreenHeight};
  }
  const DisplayMemory& memory = displayMemory();
  const std::size_t base = memory.visualPage != 0 ? PageOffset : 0;
  ChangedArea area;
  for (int plane = 0; plane < PlaneCount; ++plane) {
    const std::uint8_t* now = memory.planes[static_cast<std::size_t>(plane)].data() + base;
    const std::uint8_t* shown = shownPlanes_[static_cast<std::size_t>(plane)].data();
    for (int y = 0; y < ScreenHeight; ++y) {
      const std::size_t row = static_cast<std::size_t>(y) * PlaneRowBytes;
      if (std::memcmp(now + row, shown + row, PlaneRowBytes) == 0) {
        continue;
      }
      int left = 0;
      while (now[row + static_cast<std::size_t>(left)] ==
             shown[row + static_cast<std::size_t>(left)]) {
        ++left;
      }
      int right = PlaneRowBytes;
      while (now[row + static_cast<std::size_t>(right) - 1] ==
             shown[row + static_cast<std::size_t>(right) - 1]) {
        --right;
      }
      area.left = std::min(area.left, left);
      area.right = std::max(area.right, right);
      area.top = std::min(area.top, y);
      area.bottom = std::max(area.bottom, y + 1);
    }
  }
  if (area.bottom == 0) {
    return std::nullopt;
  }
  return area;
}

// The rows that changed, in the canvas's byte order; the page draws what changed at its next paint.
void WebBackend::present() {
  const DisplayMemory& memory = displayMemory();
  const std::optional<ChangedArea> area = changedArea();
  shownGeneration_ = memory.generation;
  shownPage_ = memory.visualPage;
  if (!area) {
    return;
  }
  const std::size_t base = memory.visualPage != 0 ? PageOffset : 0;
  for (int plane = 0; plane < PlaneCount; ++plane) {
    const auto* planeStart = memory.planes[static_cast<std::size_t>(plane)].data() + base;
    std::memcpy(shownPlanes_[static_cast<std::size_t>(plane)].data(), planeStart, PageBytes);
  }
  anyShown_ = true;
  pageRowsToPixels(memory, memory.visualPage, area->top, area->bottom, PixelOrder::RgbaBytes,
                   pixels_);
  tolva_show_frame(pixels_.data(), shownGeneration_ != 0 ? 1 : 0, area->left * 8, area->top,
                   (area->right - area->left) * 8, area->bottom - area->top);
  lastPresent_ = elapsedMilliseconds();
}

}  // namespace

std::unique_ptr<PlatformBackend> startWebBackend(const WindowOptions& options,
                                                 std::string& reason) {
  auto backend = std::make_unique<WebBackend>(options);
  if (!backend->open()) {
    reason = "no canvas: the page has no element #screen";
    return nullptr;
  }
  return backend;
}

}  // namespace tolva

// For the page's test driver: whether the program waits for input with nothing left to do.
extern "C" EMSCRIPTEN_KEEPALIVE int tolva_idle() {
  return tolva::openBackend != nullptr && tolva::openBackend->idle() ? 1 : 0;
}

// For the page's touch handling (library.js): what: 0 moved, 1 pressed, 2 released, 3 touched;
// button: 1 left, 2 right.
extern "C" EMSCRIPTEN_KEEPALIVE void tolva_page_pointer(int what, double clientX, double clientY,
                                                        int button) {
  if (tolva::openBackend != nullptr && what >= 0 && what <= 3 && (button == 1 || button == 2)) {
    tolva::openBackend->pagePointer(static_cast<tolva::PagePointer>(what), clientX, clientY,
                                    static_cast<std::uint16_t>(button));
  }
}

// For the page's text field: one character typed on the device's keyboard (a code point; 8 is
// Backspace, 13 Enter).
extern "C" EMSCRIPTEN_KEEPALIVE void tolva_page_typed(int character) {
  if (tolva::openBackend != nullptr) {
    tolva::openBackend->pageTyped(character);
  }
}

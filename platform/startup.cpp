#include "platform/startup.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl_backend.h"
#include "platform/termination_signals.h"
#include "screen/bitmap_font.h"
#include "screen/box_drawing.h"
#include "screen/drawing.h"
#include "screen/graphics.h"
#include "screen/picture_catalogue.h"
#include "screen/pointer.h"
#include "screen/stroke_font.h"
#include "screen/text.h"

#ifdef __EMSCRIPTEN__
#include "platform/web_backend.h"
#endif

namespace tolva {

namespace {

// What the start and the ends of the program keep: the handlers to give back, the memory reserve,
// and the exit message.
struct StartupState {
  KeyboardHook previousKeyboardHook = nullptr;
  std::new_handler previousNewHandler = nullptr;
  bool exiting = false;
  bool inMemoryError = false;
  bool endedForMemory = false;
  // Set by the hook for a crash handler to read; never cleared, as memory stays short.
  volatile std::sig_atomic_t memoryRanOut = 0;
  // Set once the exit path has printed its line, for a crash after it (in the teardown of a
  // backend that could not start, say) to add none.
  volatile std::sig_atomic_t linePrinted = 0;
  // Held from start-up and handed back first thing when memory runs out, so that the memory
  // screen can be drawn and presented (the window system allocates as it presents).
  void* memoryReserve = nullptr;
  // The exit message, kept in a fixed buffer (up to 255 characters) so that the memory-failure
  // path can print it without allocating.
  std::array<char, 256> exitMessage{};
  std::size_t exitMessageLength = 0;
};

constexpr std::string_view MemoryMessage = "More Memory Please!!";

constexpr std::size_t MemoryReserveBytes = 8 << 20;

StartupState& startup() {
  static StartupState state;
  return state;
}

void releaseMemoryReserve() {
  std::free(startup().memoryReserve);
  startup().memoryReserve = nullptr;
}

void setExitMessage(std::string_view message) {
  startup().exitMessageLength = std::min(message.size(), startup().exitMessage.size() - 1);
  message.copy(startup().exitMessage.data(), startup().exitMessageLength);
}

// Runs on every end of the program: the keys handed back, the pointer hidden, the platform shut
// down, the display released, then the one line on standard output.
void exitProcedure() {
  installKeyboardHook(startup().previousKeyboardHook);
  if (pointer().pointerVisible) {
    hidePointer();
  }
  shutdownPlatform();
  CloseGraph();
  std::set_new_handler(startup().previousNewHandler);
  releaseMemoryReserve();
  std::fwrite(startup().exitMessage.data(), 1, startup().exitMessageLength, stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
  startup().linePrinted = 1;
  exitLinePrinted();
}

// While the memory screen shows, every end is the memory failure's, and leaves as the hook must.
[[noreturn]] void endProgram(std::string_view message, int status) {
  const bool memoryFailed = startup().inMemoryError;
  if (!startup().exiting) {
    startup().exiting = true;
    setExitMessage(memoryFailed ? MemoryMessage : message);
    endOnSignalWith(memoryFailed ? MemoryMessage : message, memoryFailed ? 1 : status);
    exitProcedure();
    startup().exiting = false;
  }
  if (memoryFailed) {
    startup().inMemoryError = false;
    startup().endedForMemory = true;
    throw MemoryExhausted();
  }
  throw ProgramExit{status};
}

// Memory ran out inside the exit path itself: nothing more can be done safely than the line.
[[noreturn]] void endAtOnce() {
  std::fwrite(MemoryMessage.data(), 1, MemoryMessage.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
  std::_Exit(1);
}

// The memory-failure screen, straight on the display (no window is opened).
void drawMemoryScreen() {
  hidePointer();
  drawShadowBox(50, 120, 590, 245);
  SetTextJustify(CenterText, TopText);
  SetTextStyle(HeadingFont, HorizDir, 5);
  constexpr std::string_view Heading = "MORE MEMORY PLEASE!!";
  SetColor(0);
  OutTextXY(321, 126, Heading);
  SetColor(12);
  OutTextXY(319, 124, Heading);
  SetColor(4);
  OutTextXY(320, 125, Heading);
  SetColor(0);
  const int lineHeight = fontLineHeight();
  drawText(320, 170, "Because of the graphical nature of this Program");
  drawText(320, 170 + lineHeight, "this program was unable to allocate the required");
  drawText(320, 170 + 2 * lineHeight, "memory for processing a screen image.");
  drawText(320, 175 + 3 * lineHeight, "Program Aborting......");
  SetTextJustify(LeftText, TopText);
  drawPicture(540, 225, OkButtonPicture, 0);
}

void waitForKeyOrButton() {
  showPointer();
  flushKeyboard();
  int x = 0;
  int y = 0;
  while (!KeyPressed() && readPointer(x, y) == 0) {
  }
  flushKeyboard();
  hidePointer();
}

WindowOptions readScreenOptions(const CommandLine& line) {
  WindowOptions options;
  options.scale = static_cast<int>(line.number("scale", 0));
  options.fullscreen = line.has("fullscreen");
  options.aspect = !line.has("no-aspect");
  options.volume = static_cast<int>(line.number("volume", options.volume));
  return options;
}

// The display: the window, unless a backend (a test's headless) is attached already.
void startGraphics(const WindowOptions& options) {
  if (!platformAttached()) {
    std::string reason;
#ifdef __EMSCRIPTEN__
    auto backend = startWebBackend(options, reason);
#else
    auto backend = startSdlBackend(options, reason);
#endif
    if (backend == nullptr) {
      std::fprintf(stderr, "tolva: %s\n", reason.c_str());
      fatalStop("Init EGA/VGA");
    }
    attachPlatform(std::move(backend));
  }
  InitGraph();
}

}  // namespace

void holdStandardDescriptors() {
  for (const int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) {
      continue;
    }
    const int held = open("/dev/null", descriptor == STDIN_FILENO ? O_WRONLY : O_RDONLY);
    if (held >= 0 && held != descriptor) {
      dup2(held, descriptor);
      close(held);
    }
  }
}

void startScreenLayer(const CommandLine& line) {
  startup().linePrinted = 0;
  prepareStrokeFont();
  releaseMemoryReserve();
  startup().memoryReserve = std::malloc(MemoryReserveBytes);
  resetPointer();
  startup().previousKeyboardHook = installKeyboardHook(keyboardMouseHandler);
  startup().previousNewHandler = std::set_new_handler(memoryErrorHandler);
  startGraphics(readScreenOptions(line));
  pointer().mousePresent = mouseDriverPresent() && !noMouseRequested(line.arguments());
  setPointerShape(1);
}

void fatalStop(std::string_view message) {
  endProgram(message, 1);
}

void quitProgram(std::string_view message) {
  endProgram(message, 0);
}

void memoryErrorHandler() {
  startup().memoryRanOut = 1;
  releaseMemoryReserve();
  if (startup().exiting) {
    endAtOnce();
  }
  endOnSignalWith(MemoryMessage, 1);
  // Before the display is up there is nothing to show the screen on, or to wait with; and drawing
  // the screen must not allocate: should it fail anyway, stop at once.
  const bool screenPossible = platformAttached() && !startup().inMemoryError;
  startup().inMemoryError = true;
  if (screenPossible) {
    drawMemoryScreen();
    waitForKeyOrButton();
  }
  fatalStop(MemoryMessage);
}

int endAfterMemoryFailure() {
  if (!startup().endedForMemory) {
    startup().inMemoryError = true;
    try {
      fatalStop(MemoryMessage);
    } catch (const MemoryExhausted&) {
    }
  }
  startup().endedForMemory = false;
  return 1;
}

bool memoryFailureShown() {
  return startup().inMemoryError;
}

void endIfMemoryRanOut() {
  if (startup().memoryRanOut == 0 && errno != ENOMEM) {
    return;
  }
  if (startup().linePrinted == 0) {
    constexpr std::string_view Line = "More Memory Please!!\n";
    [[maybe_unused]] const ssize_t written = write(STDOUT_FILENO, Line.data(), Line.size());
  }
  _exit(1);
}

void flushKeyboard() {
  while (KeyPressed()) {
    ReadKey();
  }
}

}  // namespace tolva

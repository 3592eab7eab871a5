#include "platform/startup.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl_backend.h"
#include "screen/bitmap_font.h"
#include "screen/box_drawing.h"
#include "screen/drawing.h"
#include "screen/graphics.h"
#include "screen/picture_catalogue.h"
#include "screen/pointer.h"
#include "screen/stroke_font.h"
#include "screen/text.h"

namespace tolva {

namespace {

KeyboardHook previousKeyboardHook = nullptr;
std::new_handler previousNewHandler = nullptr;
bool exiting = false;
bool inMemoryError = false;
bool endedForMemory = false;

constexpr std::string_view MemoryMessage = "More Memory Please!!";

// Held from start-up and handed back first thing when memory runs out, so that the memory
// screen can be drawn and presented (the window system allocates as it presents).
constexpr std::size_t MemoryReserveBytes = 8 << 20;
void* memoryReserve = nullptr;

void releaseMemoryReserve() {
  std::free(memoryReserve);
  memoryReserve = nullptr;
}

// The exit message, kept in a fixed buffer (up to 255 characters) so that the memory-failure
// path can print it without allocating.
std::array<char, 256> exitMessage{};
std::size_t exitMessageLength = 0;

void setExitMessage(std::string_view message) {
  exitMessageLength = std::min(message.size(), exitMessage.size() - 1);
  message.copy(exitMessage.data(), exitMessageLength);
}

// Runs on every end of the program: the keys handed back, the pointer hidden, the platform shut
// down, the display released, then the one line on standard output.
void exitProcedure() {
  installKeyboardHook(previousKeyboardHook);
  if (pointer.pointerVisible) {
    hidePointer();
  }
  shutdownPlatform();
  CloseGraph();
  std::set_new_handler(previousNewHandler);
  releaseMemoryReserve();
  std::fwrite(exitMessage.data(), 1, exitMessageLength, stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// While the memory screen shows, every end is the memory failure's, and leaves as the hook must.
[[noreturn]] void endProgram(std::string_view message, int status) {
  const bool memoryFailed = inMemoryError;
  if (!exiting) {
    exiting = true;
    setExitMessage(memoryFailed ? MemoryMessage : message);
    exitProcedure();
    exiting = false;
  }
  if (memoryFailed) {
    inMemoryError = false;
    endedForMemory = true;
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

SdlOptions readScreenOptions(const CommandLine& line) {
  SdlOptions options;
  options.scale = static_cast<int>(line.number("scale", 0));
  options.fullscreen = line.has("fullscreen");
  options.aspect = !line.has("no-aspect");
  options.volume = static_cast<int>(line.number("volume", options.volume));
  return options;
}

// The display: the window, unless a backend (a test's headless) is attached already.
void startGraphics(const SdlOptions& options) {
  if (!platformAttached()) {
    std::string reason;
    auto backend = startSdlBackend(options, reason);
    if (backend == nullptr) {
      std::fprintf(stderr, "tolva: %s\n", reason.c_str());
      fatalStop("Init EGA/VGA");
    }
    attachPlatform(std::move(backend));
  }
  InitGraph();
}

}  // namespace

void startScreenLayer(const CommandLine& line) {
  prepareStrokeFont();
  releaseMemoryReserve();
  memoryReserve = std::malloc(MemoryReserveBytes);
  resetPointer();
  previousKeyboardHook = installKeyboardHook(keyboardMouseHandler);
  previousNewHandler = std::set_new_handler(memoryErrorHandler);
  startGraphics(readScreenOptions(line));
  pointer.mousePresent = mouseDriverPresent() && !noMouseRequested(line.arguments());
  setPointerShape(1);
}

void fatalStop(std::string_view message) {
  endProgram(message, 1);
}

void quitProgram(std::string_view message) {
  endProgram(message, 0);
}

void memoryErrorHandler() {
  releaseMemoryReserve();
  if (exiting) {
    endAtOnce();
  }
  // Drawing the screen must not allocate; should it fail anyway, stop at once.
  if (inMemoryError) {
    fatalStop(MemoryMessage);
  }
  inMemoryError = true;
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
  showPointer();
  flushKeyboard();
  int x = 0;
  int y = 0;
  while (!KeyPressed() && readPointer(x, y) == 0) {
  }
  flushKeyboard();
  hidePointer();
  fatalStop(MemoryMessage);
}

int endAfterMemoryFailure() {
  if (!endedForMemory) {
    inMemoryError = true;
    try {
      fatalStop(MemoryMessage);
    } catch (const MemoryExhausted&) {
    }
  }
  endedForMemory = false;
  return 1;
}

void flushKeyboard() {
  while (KeyPressed()) {
    ReadKey();
  }
}

}  // namespace tolva

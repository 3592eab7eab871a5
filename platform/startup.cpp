#include "platform/startup.h"

#include <array>
#include <cstdint>
#include <cstdio>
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
#include "screen/text.h"

#ifdef __EMSCRIPTEN__
#include "platform/web_backend.h"
#endif

namespace tolva {

namespace {

constexpr std::array<CommandOption, 5> ScreenOptions = {{
    {"scale", "N", "window size: N times 640 x 480 (640 x 350 with --no-aspect)"},
    {"fullscreen", "", "start in fullscreen (Alt+Enter or F11 toggles it)"},
    {"no-aspect", "", "square pixels: show the picture 640 x 350"},
    {"volume", "N", "speaker volume, 0 to 100 (default 100)"},
    {"seed", "N", "start the random generator at N, not the clock: the same deals again"},
}};

// What the start and the ends of the program keep: the program's own options, the handlers to
// give back, and the exit message.
struct StartupState {
  std::vector<CommandOption> programOptions;
  KeyboardHook previousKeyboardHook = nullptr;
  std::new_handler previousNewHandler = nullptr;
  std::optional<std::uint32_t> seedOption;
  bool exiting = false;
  bool inMemoryError = false;
  // The exit message, kept in a fixed buffer (up to 255 characters) so that the memory-failure
  // path can print it without allocating.
  std::array<char, 256> exitMessage{};
  std::size_t exitMessageLength = 0;
};

StartupState& startup() {
  static StartupState state;
  return state;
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
  std::fwrite(startup().exitMessage.data(), 1, startup().exitMessageLength, stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

[[noreturn]] void endProgram(std::string_view message, int status) {
  if (!startup().exiting) {
    startup().exiting = true;
    setExitMessage(message);
    exitProcedure();
    startup().exiting = false;
  }
  throw ProgramExit{status};
}

WindowOptions readScreenOptions(const CommandLine& line) {
  WindowOptions options;
  options.scale = line.intValue("scale", 0, 1, 16);
  options.fullscreen = line.has("fullscreen");
  options.aspect = !line.has("no-aspect");
  options.volume = line.intValue("volume", options.volume, 0, 100);
  return options;
}

// Reads the command line; a usage error ends the program with the usage and status 2 before
// anything has started.
std::pair<CommandLine, WindowOptions> readCommandLine(int argc, char** argv) {
  const std::array<std::span<const CommandOption>, 2> known = {ScreenOptions,
                                                               startup().programOptions};
  try {
    CommandLine line(argc, argv, known);
    const WindowOptions options = readScreenOptions(line);
    startup().seedOption.reset();
    if (line.has("seed")) {
      startup().seedOption = static_cast<std::uint32_t>(line.intValue("seed", 0, 0, INT32_MAX));
    }
    return {std::move(line), options};
  } catch (const UsageError& error) {
    const std::string program = argc > 0 ? argv[0] : "tolva";
    std::fprintf(stderr, "%s: %s\n%s", program.c_str(), error.what(),
                 usageText(program, known).c_str());
    throw ProgramExit{2};
  }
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

void registerProgramOptions(std::span<const CommandOption> options) {
  startup().programOptions.insert(startup().programOptions.end(), options.begin(), options.end());
}

std::string programUsage(std::string_view program) {
  const std::array<std::span<const CommandOption>, 2> known = {ScreenOptions,
                                                               startup().programOptions};
  return usageText(program, known);
}

void startScreenLayer(int argc, char** argv) {
  const auto [line, options] = readCommandLine(argc, argv);
  resetPointer();
  startup().previousKeyboardHook = installKeyboardHook(keyboardMouseHandler);
  startup().previousNewHandler = std::set_new_handler(memoryErrorHandler);
  startGraphics(options);
  pointer().mousePresent = mouseDriverPresent() && !noMouseRequested(line.parameters());
  setPointerShape(1);
}

std::optional<std::uint32_t> randomSeedOption() {
  return startup().seedOption;
}

void fatalStop(std::string_view message) {
  endProgram(message, 1);
}

void quitProgram(std::string_view message) {
  endProgram(message, 0);
}

void memoryErrorHandler() {
  // Drawing the screen must not allocate; should it fail anyway, stop at once.
  if (startup().inMemoryError) {
    fatalStop("More Memory Please!!");
  }
  startup().inMemoryError = true;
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
  startup().inMemoryError = false;
  fatalStop("More Memory Please!!");
}

bool memoryFailureShown() {
  return startup().inMemoryError;
}

void flushKeyboard() {
  while (KeyPressed()) {
    ReadKey();
  }
}

}  // namespace tolva

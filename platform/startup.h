#pragma once
// Start-up and every way out of the program: one exit path that shuts the platform down,
// releases the display, prints one line and exits.
//
// The exit path does its work (keyboard hook back, pointer hidden, platform shut down, display
// released, the line printed on standard output) and then throws ProgramExit with the exit
// status (from the memory-failure hook, MemoryExhausted); it does not call exit(). The top of the
// program catches both and returns the status, and a test can run the real program in-process and
// see it end:
//
//   try {
//     startScreenLayer(line);
//     ...
//   } catch (const ProgramExit& end) {
//     return end.status;
//   } catch (const std::bad_alloc&) {
//     return endAfterMemoryFailure();
//   }
//
// Nothing may swallow ProgramExit or std::bad_alloc on its way up (catch (...) must rethrow).

#include <array>
#include <new>
#include <string>
#include <string_view>

#include "platform/command_line.h"

namespace tolva {

struct ProgramExit {
  int status = 0;
};

// How the memory-failure hook ends the program, once the memory screen has been left and the exit
// path has run ("More Memory Please!!", status 1): the allocator's failure hook may only throw
// std::bad_alloc or a type derived from it. main() catches std::bad_alloc (see
// endAfterMemoryFailure).
struct MemoryExhausted : std::bad_alloc {
  const char* what() const noexcept override { return "More Memory Please!!"; }
};

// The screen layer's options: the window's size and mode, and the speaker's volume.
inline constexpr std::array<CommandOption, 4> screenOptions = {{
    {"scale",
     "N",
     "window size: N times 640 x 480 (640 x 350 with --no-aspect)",
     OptionMode::Window,
     {},
     1,
     16},
    {"fullscreen", "", "start in fullscreen (Alt+Enter or F11 toggles it)", OptionMode::Window},
    {"no-aspect", "", "square pixels: show the picture 640 x 350", OptionMode::Window},
    {"volume", "N", "speaker volume (default 100)", OptionMode::Window, {}, 0, 100},
}};

// The program's first step: standard input, output and error that are closed are opened on
// /dev/null, so that no file or connection the program opens later takes their numbers (a line
// for standard error would otherwise go into it). They still behave as closed: standard input is
// opened for writing and the outputs for reading, so that using them fails as before.
void holdStandardDescriptors();

// Brings the screen and input layer up: the keyboard hook, the memory-failure hook, the platform
// backend (SDL unless one is attached already, e.g. a test's headless), graphics, mouse
// detection and "/NOMOUSE", the arrow pointer, as the command line asks. Graphics that cannot
// start end with "Init EGA/VGA" (the reason on standard error) and status 1.
void startScreenLayer(const CommandLine& line);

// Ends the program with `message` on standard output and exit status 1.
[[noreturn]] void fatalStop(std::string_view message);
// Ends the program normally (Quit, the window's close button, Ctrl+C): status 0.
[[noreturn]] void quitProgram(std::string_view message);

// The allocator's failure hook, installed by startScreenLayer: hands the memory reserve back,
// draws the memory-failure screen without allocating (every table it uses is built before the
// hook is installed), waits for a key or a button, then ends the program with
// "More Memory Please!!" and status 1 by throwing MemoryExhausted. However the screen is left
// (a key, a button, the window's close button, Ctrl+C), the end is the same.
[[noreturn]] void memoryErrorHandler();
// Whether the memory-failure screen is up.
bool memoryFailureShown();
// For a crash below the program (see fault_causes.h), or a start stuck below it: once memory has
// run out (the hook has run), or when the thread's last call failed for want of memory (errno is
// ENOMEM, as a failed malloc leaves it), the crash or the stall is the memory failure and ends as
// it does: "More Memory Please!!" (unless the exit path has printed its line already) and status
// 1, at once. Returns otherwise.
void endIfMemoryRanOut();

// For the top of the program, where a std::bad_alloc arrives: the memory-failure hook has ended
// the program already, or memory ran out before the hook was installed; then this ends it through
// the exit path with "More Memory Please!!". Returns the exit status, 1.
int endAfterMemoryFailure();

// Reads and drops keys while one is waiting.
void flushKeyboard();

}  // namespace tolva

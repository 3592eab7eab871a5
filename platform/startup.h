#pragma once
// Start-up and every way out of the program: one exit path that shuts the platform down,
// releases the display, prints one line and exits.
//
// The exit path does its work (keyboard hook back, pointer hidden, platform shut down, display
// released, the line printed on standard output) and then throws ProgramExit with the exit
// status; it does not call exit(). main() catches it and returns the status, and a test can run
// the real program in-process and see it end:
//
//   int main(int argc, char** argv) {
//     try {
//       startScreenLayer(argc, argv);
//       ...
//     } catch (const ProgramExit& end) {
//       return end.status;
//     }
//   }
//
// Nothing may swallow ProgramExit on its way up (catch (...) must rethrow it).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/command_line.h"

namespace tolva {

struct ProgramExit {
  int status = 0;
};

// Options of the program's own (such as the game's), accepted beside the screen layer's when
// startScreenLayer reads the command line; register them before it.
void registerProgramOptions(std::span<const CommandOption> options);
// The usage text of the screen layer's options and the registered ones.
std::string programUsage(std::string_view program);

// Brings the screen and input layer up: the keyboard hook, the memory-failure hook, the platform
// backend (SDL unless one is attached already, e.g. a test's headless), graphics, mouse
// detection and "/NOMOUSE", the arrow pointer. argv holds the program's name and parameters. An
// unknown "--" option prints the usage on standard error and ends with status 2; graphics that
// cannot start end with "Init EGA/VGA" (the reason on standard error) and status 1.
void startScreenLayer(int argc, char** argv);

// The random generator's start given on the command line ("--seed N"), if any.
std::optional<std::uint32_t> randomSeedOption();

// Ends the program with `message` on standard output and exit status 1.
[[noreturn]] void fatalStop(std::string_view message);
// Ends the program normally (Quit, the window's close button, Ctrl+C): status 0.
[[noreturn]] void quitProgram(std::string_view message);

// The memory-failure screen, then fatalStop("More Memory Please!!"); draws without allocating.
// startScreenLayer installs it as the allocator's failure hook.
[[noreturn]] void memoryErrorHandler();
// Whether the memory-failure screen is up.
bool memoryFailureShown();

// Reads and drops keys while one is waiting.
void flushKeyboard();

}  // namespace tolva

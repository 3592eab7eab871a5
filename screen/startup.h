#pragma once
// Start-up and every way out of the program: one exit path that shuts the platform down,
// releases the display, prints one line and exits.

#include <string_view>

namespace tolva {

// Brings the screen and input layer up: platform backend, mouse, memory-failure hook, graphics,
// "/NOMOUSE", the arrow pointer. argv holds the program's parameters.
void startScreenLayer(int argc, char** argv);

// Ends the program with `message` on standard output and exit status 1.
[[noreturn]] void fatalStop(std::string_view message);
// Ends the program normally (Quit, the window's close button, Ctrl+C): status 0.
[[noreturn]] void quitProgram(std::string_view message);

// The memory-failure screen, then fatalStop("More Memory Please!!"); draws without allocating.
[[noreturn]] void memoryErrorHandler();

// Reads and drops keys while one is waiting.
void flushKeyboard();

}  // namespace tolva

#pragma once
// The program's command line, read once and one way for the game and for --simulate: every option
// is one row of the tables of the screen layer and the simulation.

#include <iosfwd>
#include <span>
#include <variant>

#include "platform/command_line.h"

namespace tolva {

// Every option of the program.
std::span<const CommandOption> programOptions();

// The command line as read, or the status to end with at once: 0 after the usage for --help
// (on `out`), 2 after a usage error (its one line, then the usage, on `err`).
std::variant<CommandLine, int> readCommandLine(int argc, const char* const* argv, std::ostream& out,
                                               std::ostream& err);

}  // namespace tolva

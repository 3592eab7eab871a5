#pragma once
// The program's command line, read once and one way for the game and for --simulate: every option
// is one row of the tables of the screen layer and the simulation.

#include <iosfwd>
#include <span>
#include <string_view>
#include <variant>

#include "platform/command_line.h"

namespace tolva {

// Every option of the program.
std::span<const CommandOption> programOptions();

// The command line as read, or the status to end with at once: 0 after the usage for --help
// (on `out`; 1 when it could not be written), 2 after a usage error (its one line, then the
// usage, on `err`).
std::variant<CommandLine, int> readCommandLine(int argc, const char* const* argv, std::ostream& out,
                                               std::ostream& err);

// The status to end with once `what` has been written to `out`: 0 when all of it got there, or 1
// after one line on `err` naming the failure (a full disk, a closed output).
int statusAfterWriting(std::ostream& out, std::ostream& err, std::string_view what);

}  // namespace tolva

#pragma once
// The program: start-up in its fixed order, the title box, then the event loop until the program
// ends through its one exit path.

#include <string_view>

#include "platform/command_line.h"

namespace tolva {

// Runs the game on whatever platform backend is attached (the real window unless a test attached
// its headless one) and returns the exit status.
int runTolva(const CommandLine& line);
// Reads the command line (argv holds the program's name and parameters), then runs the game or
// the simulation it asks for, or prints the usage or the program's `version`; returns the exit
// status: 2, before anything starts, for a usage error.
int runTolva(int argc, char** argv, std::string_view version = {});

}  // namespace tolva

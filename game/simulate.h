#pragma once
// The headless simulation: `tolva --simulate [--seed N] [--games K] [--user P] [--computer P]
// [--jobs N] [--transcript]` plays K whole games between two computer players (classic or
// expert, one on each seat) and prints the tournament's figures for each seat, or a transcript of
// every deal, play and score.

#include <iosfwd>
#include <span>
#include <string_view>

namespace tolva {

// The usage text, ending with a newline.
std::string_view simulationUsage();

// Runs the simulation command. `args` are the command-line arguments after the program name,
// `--simulate` among them. Returns the exit status: 0, or 2 for bad arguments (one line naming
// the argument, then the usage, on `err`).
int runSimulation(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

}  // namespace tolva

#pragma once
// The headless simulation: `tolva --simulate [--seed N] [--games K] [--transcript]` plays K whole
// games with the computer opponent on both seats and prints a summary, or a transcript of every
// deal, play and score.

#include <array>
#include <iosfwd>

#include "platform/command_line.h"

namespace tolva {

// The simulation's options.
inline constexpr std::array<CommandOption, 4> simulationOptions = {{
    {"simulate", "", "play whole games with the computer on both seats, print a summary",
     OptionMode::Simulate},
    {"seed",
     "N",
     "start the random generator at N (decimal or 0x-hex)",
     OptionMode::Simulate,
     {},
     0,
     0xFFFF'FFFF},
    {"games",
     "K",
     "play K whole games to 5000 points (default 1)",
     OptionMode::Simulate,
     {},
     1,
     1'000'000'000},
    {"transcript", "", "print every deal, play and score instead of a summary",
     OptionMode::Simulate},
}};

// Runs the simulation the command line asks for. Returns the exit status: 0, or 1 when the
// output could not be written (one line naming the failure on `err`).
int runSimulation(const CommandLine& line, std::ostream& out, std::ostream& err);

}  // namespace tolva

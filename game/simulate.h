#pragma once
// The headless simulation: `tolva --simulate [--seed N] [--games K] [--user P] [--computer P]
// [--jobs N] [--transcript]` plays K whole games between two computer players (classic, expert
// or erratic, one on each seat) and prints the tournament's figures for each seat, or a
// transcript of every deal, play and score. With `--paired P [--against P] [--game-lines]` it
// compares P with the classic player on the same deals instead (game/simulate_paired.h).

#include <array>
#include <iosfwd>

#include "platform/command_line.h"

namespace tolva {

// The simulation's options, and the random generator's start that the game takes too.
inline constexpr std::array<CommandOption, 10> simulationOptions = {{
    {"simulate", "", "play whole games between two computer players, print the figures",
     OptionMode::Simulate},
    {"seed",
     "N",
     "start the random generator at N, not the clock (decimal or 0x-hex)",
     OptionMode::Both,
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
    {"user", "P", "the player on the user's seat (default classic)", OptionMode::Simulate,
     "classic|expert|erratic"},
    {"computer", "P", "the player on the computer's seat (default classic)", OptionMode::Simulate,
     "classic|expert|erratic"},
    {"jobs",
     "N",
     "play N games at a time, the same figures (default: one per core)",
     OptionMode::Simulate,
     {},
     1,
     256},
    {"transcript", "", "print every deal, play and score, the games from one random stream",
     OptionMode::Simulate},
    {"paired", "P", "compare P with the classic player on the same deals, in both seats",
     OptionMode::Simulate, "classic|expert|erratic"},
    {"against", "P", "the other seat's player in paired games (default classic)",
     OptionMode::Simulate, "classic|expert|erratic"},
    {"game-lines", "", "with --paired: first print a line per game (seed, seats, winner, points)",
     OptionMode::Simulate},
}};

// Runs the simulation the command line asks for. Returns the exit status: 0 (also when Ctrl+C
// stopped the figures early: they are those of the games finished, marked "stopped early"), or 1
// when the output could not be written (one line naming the failure on `err`).
int runSimulation(const CommandLine& line, std::ostream& out, std::ostream& err);

}  // namespace tolva

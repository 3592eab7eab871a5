#pragma once
// The program: start-up in its fixed order, the title box, then the event loop until the program
// ends through its one exit path.

namespace tolva {

// Makes the game's own options ("--opponent P") known to the command line; runTolva does it, and
// so must whatever prints the usage before it.
void registerGameOptions();

// Runs the whole program on whatever platform backend is attached (the real window unless a
// test attached its headless one) and returns the exit status: 2, before anything starts, when
// "--opponent" names no player.
int runTolva(int argc, char** argv);

}  // namespace tolva

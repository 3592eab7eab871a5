#pragma once
// The program: start-up in its fixed order, the title box, then the event loop until the program
// ends through its one exit path.

namespace tolva {

// Runs the whole program on whatever platform backend is attached (the real window unless a
// test attached its headless one) and returns the exit status.
int runTolva(int argc, char** argv);

}  // namespace tolva

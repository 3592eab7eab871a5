#pragma once
// A crash inside the libraries below the program (the window system's, the graphics driver's)
// can have a cause the program knows: its display connection broke, or memory ran out and a
// library used the null it was given. Such a crash ends as that failure does (its line and
// status 1), not with a signal; any other crash stays the crash it is, for the handler that was
// there before (the default one, or a sanitizer's).

namespace tolva {

// Ends the process at once if it recognises the fault, and returns otherwise. It runs inside a
// signal handler: no allocation, no stdio, no call into the libraries.
using FaultCause = void (*)();

// Asks `cause` about every SIGSEGV, SIGBUS and SIGABRT from now on, after the causes added
// before it (adding one twice asks it once; up to four). The first one installs the handlers; on
// its thread they run on a stack of their own, so that a stack overflow reaches them too.
void addFaultCause(FaultCause cause);
// Gives the signals back to the handlers that were there before, and forgets the causes.
void releaseFaultCauses();

}  // namespace tolva

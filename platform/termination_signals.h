#pragma once
// SIGINT, SIGTERM and SIGHUP (Ctrl+C in the terminal, a polite kill, a closed terminal) end the
// program as the window's close button does: the signal raises a flag, and the backend's next pump
// of events ends the program through its normal exit path. Should the program be stuck (in a call
// to a window system that does not answer, say), it still ends within a second: a second signal,
// or the first one's second passing before the process has ended, ends it from the signal handler
// itself, with the line and status its exit path would have given.

#include <string_view>

namespace tolva {

// Installs the handlers, once the backend starts; they stay until the process ends, so that a
// signal during the exit path ends it in the same way.
void catchTerminationSignals();
// Whether one of those signals has come; reading it clears it.
bool terminationRequested();

// What an end from the signal handler prints on standard output and returns, from now on (until
// the next call): an empty line and status 0 at first; the exit path's own line and status once
// it has begun (the memory screen's as soon as it shows). Keeps up to 255 characters.
void endOnSignalWith(std::string_view line, int status);
// The exit path has printed its line: an end from the handler prints nothing more.
void exitLinePrinted();

// For the backend's start, where a library may wait for ever after a failure of its own: from now
// until stopWatchingForStall, `check` is asked every second (in the signal handler of the thread
// that called this: only async-signal-safe work) and may end the process.
using StallCheck = void (*)();
void watchForStall(StallCheck check);
void stopWatchingForStall();

}  // namespace tolva

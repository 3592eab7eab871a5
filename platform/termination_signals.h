#pragma once
// SIGINT, SIGTERM and SIGHUP (Ctrl+C in the terminal, a polite kill, a closed terminal) end the
// program as the window's close button does: the signal only raises a flag, and the backend's
// next pump of events ends the program through its normal exit path.

namespace tolva {

// Installs the handlers; the backend calls it once it has started, and lets go of them (the
// signals end the process again) when it shuts down.
void catchTerminationSignals();
void releaseTerminationSignals();
// Whether one of those signals has come; reading it clears it.
bool terminationRequested();

}  // namespace tolva

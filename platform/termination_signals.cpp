#include "platform/termination_signals.h"

#include <csignal>

namespace tolva {

namespace {

constexpr int TerminationSignals[] = {SIGINT, SIGTERM, SIGHUP};
volatile std::sig_atomic_t requested = 0;

extern "C" void noteTermination(int) {
  requested = 1;
}

}  // namespace

void catchTerminationSignals() {
  requested = 0;
  for (const int signal : TerminationSignals) {
    std::signal(signal, noteTermination);
  }
}

void releaseTerminationSignals() {
  for (const int signal : TerminationSignals) {
    std::signal(signal, SIG_DFL);
  }
}

bool terminationRequested() {
  const bool came = requested != 0;
  requested = 0;
  return came;
}

}  // namespace tolva

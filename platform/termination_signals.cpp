#include "platform/termination_signals.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>

namespace tolva {

namespace {

constexpr int TerminationSignals[] = {SIGINT, SIGTERM, SIGHUP};
// How long the program has, after the first signal, to end on its own (seconds).
constexpr unsigned GraceSeconds = 1;
constexpr unsigned StallCheckSeconds = 1;

// Read by the handlers, so only plain data: the line with its line end, fixed in size.
struct SignalEnd {
  volatile std::sig_atomic_t requested = 0;
  volatile std::sig_atomic_t signalsCome = 0;
  volatile std::sig_atomic_t linePrinted = 0;
  volatile std::sig_atomic_t status = 0;
  volatile std::sig_atomic_t lineLength = 1;
  volatile StallCheck stallCheck = nullptr;
  std::array<char, 257> line{'\n'};
};

SignalEnd& signalEnd() {
  static SignalEnd state;
  return state;
}

// Only async-signal-safe calls from here on.
[[noreturn]] void endFromHandler() {
  SignalEnd& end = signalEnd();
  if (end.linePrinted == 0) {
    [[maybe_unused]] const ssize_t written =
        write(STDOUT_FILENO, end.line.data(), static_cast<std::size_t>(end.lineLength));
  }
  _exit(end.status);
}

extern "C" void noteTermination(int) {
  SignalEnd& end = signalEnd();
  if (end.signalsCome != 0) {
    endFromHandler();
  }
  end.signalsCome = 1;
  end.requested = 1;
  alarm(GraceSeconds);
}

// The first signal's second has passed, or the stall watch's.
extern "C" void alarmRang(int) {
  if (signalEnd().signalsCome != 0) {
    endFromHandler();
  }
  if (const StallCheck check = signalEnd().stallCheck) {
    check();
    alarm(StallCheckSeconds);
  }
}

// The calls a signal interrupts carry on, as with the default handlers.
void install(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

}  // namespace

void catchTerminationSignals() {
  signalEnd().requested = 0;
  signalEnd().signalsCome = 0;
  endOnSignalWith("", 0);
  for (const int signal : TerminationSignals) {
    install(signal, noteTermination);
  }
  install(SIGALRM, alarmRang);
}

bool terminationRequested() {
  const bool came = signalEnd().requested != 0;
  signalEnd().requested = 0;
  return came;
}

void endOnSignalWith(std::string_view line, int status) {
  SignalEnd& end = signalEnd();
  const std::size_t length = std::min(line.size(), end.line.size() - 1);
  end.lineLength = 0;
  line.copy(end.line.data(), length);
  end.line[length] = '\n';
  end.status = status;
  end.lineLength = static_cast<std::sig_atomic_t>(length + 1);
  end.linePrinted = 0;
}

void exitLinePrinted() {
  signalEnd().linePrinted = 1;
}

void watchForStall(StallCheck check) {
  signalEnd().stallCheck = check;
  if (signalEnd().signalsCome == 0) {
    alarm(StallCheckSeconds);
  }
}

void stopWatchingForStall() {
  signalEnd().stallCheck = nullptr;
  if (signalEnd().signalsCome == 0) {
    alarm(0);
  }
}

}  // namespace tolva

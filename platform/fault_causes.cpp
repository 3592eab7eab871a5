#include "platform/fault_causes.h"

#include <array>
#include <csignal>
#include <cstddef>

namespace tolva {

namespace {

constexpr std::array<int, 3> FaultSignals = {SIGSEGV, SIGBUS, SIGABRT};
constexpr std::size_t MostCauses = 4;

// The handler runs on a stack of its own: a library that recursed until its stack ran out (SDL
// does, when it has no memory for its error message) still reaches it.
constexpr std::size_t HandlerStackBytes = std::size_t{64} * 1024;

struct FaultHandling {
  std::array<FaultCause, MostCauses> causes{};
  alignas(16) std::array<char, HandlerStackBytes> handlerStack{};
  volatile std::sig_atomic_t count = 0;
  std::array<struct sigaction, FaultSignals.size()> previous{};
};

FaultHandling& handling() {
  static FaultHandling state;
  return state;
}

void restorePrevious(int signal) {
  for (std::size_t index = 0; index < FaultSignals.size(); ++index) {
    if (FaultSignals[index] == signal) {
      sigaction(FaultSignals[index], &handling().previous[index], nullptr);
    }
  }
}

// A fault no cause claims goes to the handler that was there before: the faulting instruction
// runs again as this returns (abort raises its signal again).
extern "C" void faulted(int signal) {
  for (int index = 0; index < handling().count; ++index) {
    handling().causes[static_cast<std::size_t>(index)]();
  }
  restorePrevious(signal);
}

}  // namespace

void addFaultCause(FaultCause cause) {
  FaultHandling& state = handling();
  for (int index = 0; index < state.count; ++index) {
    if (state.causes[static_cast<std::size_t>(index)] == cause) {
      return;
    }
  }
  if (static_cast<std::size_t>(state.count) == MostCauses) {
    return;
  }
  if (state.count == 0) {
    stack_t stack{};
    stack.ss_sp = state.handlerStack.data();
    stack.ss_size = state.handlerStack.size();
    sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_handler = faulted;
    action.sa_flags = SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (std::size_t index = 0; index < FaultSignals.size(); ++index) {
      sigaction(FaultSignals[index], &action, &state.previous[index]);
    }
  }
  state.causes[static_cast<std::size_t>(state.count)] = cause;
  state.count = state.count + 1;
}

void releaseFaultCauses() {
  if (handling().count == 0) {
    return;
  }
  handling().count = 0;
  for (const int signal : FaultSignals) {
    restorePrevious(signal);
  }
}

}  // namespace tolva

/*
 * Installs a one-shot SIGINT and SIGTERM handler for the length of playTournamentWatched; the
 * tournament's threads poll it through stopRequested before each game. The calling thread's
 * gameFinished callback drives a progress line on standard error, redrawn no more than every 250
 * ms. StopOnSignal puts the earlier handlers back when it is destroyed, and finish erases the line
 * so later output starts clean.
 */
#include "game/simulate_progress.h"

#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <ostream>

namespace tolva {

namespace {

constexpr std::array<int, 2> StoppingSignals = {SIGINT, SIGTERM};

volatile std::sig_atomic_t stopSignalled = 0;

// The first signal stops the run; its handler is then the default again, so a second one ends
// the program as it always has.
extern "C" void noteStop(int) {
  stopSignalled = 1;
}

bool stopRequested() {
  return stopSignalled != 0;
}

// Catches the stop signals while it lives, then puts the handlers that were there back.
class StopOnSignal {
 public:
  StopOnSignal() {
    // Cleared on each construction, so a stop left from an earlier run does not end this one.
    stopSignalled = 0;
    struct sigaction action {};
    action.sa_handler = noteStop;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (std::size_t index = 0; index < StoppingSignals.size(); ++index) {
      // previous_[index] keeps the handler replaced for StoppingSignals[index], so the destructor
      // can restore it by the same index.
      sigaction(StoppingSignals[index], &action, &previous_[index]);
    }
  }
  ~StopOnSignal() {
    for (std::size_t index = 0; index < StoppingSignals.size(); ++index) {
      sigaction(StoppingSignals[index], &previous_[index], nullptr);
    }
  }
  StopOnSignal(const StopOnSignal&) = delete;
  StopOnSignal& operator=(const StopOnSignal&) = delete;

 private:
  std::array<struct sigaction, StoppingSignals.size()> previous_{};
};

double percentOf(long long part, long long whole) {
  // Zero finished games give 0% rather than dividing by zero.
  return whole > 0 ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0;
}

}  // namespace

SimulationProgress::SimulationProgress(std::ostream& err, long long games, bool shown)
    : err_(err), games_(games), shown_(shown) {}

void SimulationProgress::update(long long finished, long long userWins) {
  const auto now = std::chrono::steady_clock::now();
  // nextUpdate_ starts one interval after construction, so runs shorter than 250 ms never draw a
  // line.
  if (!shown_ || now < nextUpdate_) {
    return;
  }
  nextUpdate_ = now + UpdateInterval;
  const double seconds = std::chrono::duration<double>(now - start_).count();
  char line[160];
  // The leading \r returns to the start of the line and the trailing \x1b[K erases what is left of
  // it, so a shorter line leaves no leftover characters. The computer's rate is finished −
  // userWins over finished.
  std::snprintf(line, sizeof line,
                "\r%lld of %lld games, %.0f a second; won: user %.1f%%, computer %.1f%%\x1b[K",
                finished, games_, seconds > 0 ? static_cast<double>(finished) / seconds : 0.0,
                percentOf(userWins, finished), percentOf(finished - userWins, finished));
  err_ << line << std::flush;
  written_ = true;
}

void SimulationProgress::finish() {
  // Nothing is erased when no line was drawn, for example when standard error is not a terminal.
  if (written_) {
    err_ << "\r\x1b[K" << std::flush;
    written_ = false;
  }
}

TournamentResult playTournamentWatched(std::uint32_t seed, long long games, OpponentKind userPlayer,
                                       OpponentKind computerPlayer, int jobs, std::ostream& err) {
  // The handlers stay installed exactly as long as `stop`, which ends when this function returns.
  const StopOnSignal stop;
  SimulationProgress progress(err, games, isatty(STDERR_FILENO) == 1);
  const TournamentWatch watch{stopRequested, [&progress](long long finished, long long userWins) {
                                progress.update(finished, userWins);
                              }};
  const TournamentResult result =
      playTournament(seed, games, userPlayer, computerPlayer, jobs, watch);
  progress.finish();
  return result;
}

}  // namespace tolva

#pragma once
// A long simulation seen while it runs and stopped when asked: while standard error is a terminal,
// a line there that keeps itself up to date (games finished, games a second, the running win
// rates); Ctrl+C (or SIGTERM) stops the run after the games under way, whose figures are then
// those of the games finished. A second Ctrl+C ends the program at once.

#include <chrono>
#include <cstdint>
#include <iosfwd>

#include "game/simulate_tournament.h"

namespace tolva {

// The progress line on `err`, if `shown`: rewritten at most a few times a second, and cleared by
// finish().
class SimulationProgress {
 public:
  SimulationProgress(std::ostream& err, long long games, bool shown);
  void update(long long finished, long long userWins);
  void finish();

 private:
  static constexpr std::chrono::milliseconds UpdateInterval{250};

  std::ostream& err_;
  long long games_;
  bool shown_;
  bool written_ = false;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point nextUpdate_ = start_ + UpdateInterval;
};

// Plays the tournament as playTournament does, with the progress line on `err` while standard
// error is a terminal, and stopped early by SIGINT or SIGTERM (caught only while it plays).
TournamentResult playTournamentWatched(std::uint32_t seed, long long games, OpponentKind userPlayer,
                                       OpponentKind computerPlayer, int jobs, std::ostream& err);

}  // namespace tolva

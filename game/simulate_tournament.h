#pragma once
// The tournament of `tolva --simulate`: whole games between two computer players, one on each
// seat, played on several threads. Every game is dealt from its own seed, derived from the run's
// seed and the game's number, so the figures do not depend on how many threads play them, and a
// game's deals do not depend on who plays it.

#include <cstdint>
#include <functional>

#include "engine/state.h"
#include "opponent/opponent_kind.h"

namespace tolva {

struct TournamentSide {
  OpponentKind player = OpponentKind::Classic;
  long long gamesWon = 0;
  long long points = 0;       // the hands' "TOTAL FOR DEAL", added up
  long long trips = 0;        // hands in which this seat completed the trip
  long long coupFourres = 0;  // coups fourres made
  long long stopped = 0;      // hands that ended with this seat held by a hazard (no ROLL! on top)
};

struct TournamentResult {
  long long games = 0;  // the games played: fewer than asked when the run was stopped early
  int jobs = 0;         // the threads that played them
  long long hands = 0;
  long long blockedHands = 0;  // hands that ended with both seats stuck
  TournamentSide user;
  TournamentSide computer;
};

// One whole game: its hands and each seat's figures, gamesWon 1 on the winner's side.
struct GameResult {
  long long hands = 0;
  long long blockedHands = 0;
  TournamentSide user;
  TournamentSide computer;
};

// Plays one game dealt from `seed` to its end, `userPlayer` on the user's seat.
GameResult playOneGame(std::uint32_t seed, OpponentKind userPlayer, OpponentKind computerPlayer);

// Game `game` (counted from 1) of a run started at `seed`: the seed its deals come from.
std::uint32_t gameSeed(std::uint32_t seed, long long game);

// How a running tournament is watched and stopped: `stopRequested`, asked by every thread before
// each game, starts no more games once it says so (the games under way are finished and counted);
// `gameFinished`, called on the calling thread after each of its games, is told how many games
// all threads have finished and how many of them the user's seat won.
struct TournamentWatch {
  bool (*stopRequested)() = nullptr;
  std::function<void(long long games, long long userWins)> gameFinished;
};

// Plays `games` games, `userPlayer` on `userSeat` and `computerPlayer` on `computerSeat`, on
// `jobs` threads (at least 1; fewer when the system cannot start that many).
TournamentResult playTournament(std::uint32_t seed, long long games, OpponentKind userPlayer,
                                OpponentKind computerPlayer, int jobs,
                                const TournamentWatch& watch = {});

// The 95% confidence interval of a win rate, by Wilson's score method: {low, high} in [0, 1].
struct Interval {
  double low = 0;
  double high = 0;
};
Interval winRateInterval(long long wins, long long games);

}  // namespace tolva

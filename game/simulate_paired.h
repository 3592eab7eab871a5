#pragma once
// Paired games for `tolva --simulate --paired P`: every game's deals are played twice in each
// seat, once with the tested player P there and once with the classic player there, each time
// against the same opponent (`--against`, classic by default) in the other seat. Luck decides
// much of a single game; on the same deals it cancels, and the difference of the two players'
// results is theirs alone. `--game-lines` prints every game played, one line each, first.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/state.h"
#include "opponent/opponent_kind.h"
#include "platform/command_line.h"

namespace tolva {

// One whole game: who won and what each seat scored.
struct GameRecord {
  SeatId winner = SeatId::User;
  std::int32_t hands = 0;
  std::int32_t userPoints = 0;  // the hands' "TOTAL FOR DEAL", added up
  std::int32_t computerPoints = 0;
};

// Plays one game dealt from `seed` to its end, `userPlayer` on the user's seat.
GameRecord playRecordedGame(std::uint32_t seed, OpponentKind userPlayer,
                            OpponentKind computerPlayer);

// The four games of one paired deal: the tested player and the classic player in each seat.
struct PairedDeal {
  std::uint32_t seed = 0;
  GameRecord testedAsUser;
  GameRecord classicAsUser;
  GameRecord testedAsComputer;
  GameRecord classicAsComputer;
};

// Plays games 1 to `games` of a run started at `seed` (each dealt from `gameSeed`) as paired
// deals, on `jobs` threads (at least 1). The list is in game order whatever the threads.
std::vector<PairedDeal> playPairedDeals(std::uint32_t seed, long long games, OpponentKind tested,
                                        OpponentKind against, int jobs);

// The mean of paired differences and its 95% interval (normal approximation).
struct PairedGain {
  double mean = 0;
  double low = 0;
  double high = 0;
};

// Which seats a summary takes: the user's, the computer's, or both.
enum class PairedSeats : std::uint8_t { User, Computer, Both };

// The tested player's gain over the classic player in the same seat: in games won (a fraction
// of the games) and in points per hand.
PairedGain gainInGamesWon(const std::vector<PairedDeal>& deals, PairedSeats seats);
PairedGain gainInPointsPerHand(const std::vector<PairedDeal>& deals, PairedSeats seats);

// Why the command line's paired options do not go together, if they do not: --against and
// --game-lines need --paired, which a transcript cannot have.
std::optional<std::string> pairedOptionsComplaint(const CommandLine& line);

// Runs `--simulate --paired`: prints the games' lines when asked, then each seat's and both
// seats' figures, to `out`.
void runPairedSimulation(const CommandLine& line, std::uint32_t seed, int jobs, std::ostream& out);

}  // namespace tolva

#include "game/simulate.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <ostream>
#include <string>
#include <thread>

#include "engine/random.h"
#include "engine/scoring.h"
#include "engine/state.h"
#include "engine/table_events.h"
#include "engine/turn.h"
#include "game/simulate_paired.h"
#include "game/simulate_progress.h"
#include "game/simulate_tournament.h"
#include "opponent/opponent_kind.h"

namespace tolva {
namespace {

// What the command line asks the simulation for.
struct Options {
  long long games = 1;
  OpponentKind user = OpponentKind::Classic;
  OpponentKind computer = OpponentKind::Classic;
};

// The player an option names (its row allows only players' names); classic when not given.
OpponentKind playerOption(const CommandLine& line, std::string_view name) {
  const auto value = line.value(name);
  return value ? opponentNamed(*value).value_or(OpponentKind::Classic) : OpponentKind::Classic;
}

char seatLetter(SeatId seat) {
  return seat == SeatId::User ? 'U' : 'C';
}

// One transcript line, built in a small buffer and appended to the text in one piece: a
// simulation writes millions of these lines, and the numbers on them are mostly one or two digits.
class Line {
 public:
  Line& operator<<(char c) {
    data_[length_++] = c;
    return *this;
  }
  Line& operator<<(std::string_view text) {
    std::copy(text.begin(), text.end(), data_.begin() + length_);
    length_ += text.size();
    return *this;
  }
  Line& operator<<(int number) {
    if (number >= 0 && number < 10) {
      return *this << static_cast<char>('0' + number);
    }
    if (number >= 10 && number < 100) {
      return *this << static_cast<char>('0' + number / 10) << static_cast<char>('0' + number % 10);
    }
    auto [end, error] = std::to_chars(data_.data() + length_, data_.data() + data_.size(), number);
    length_ = static_cast<std::size_t>(end - data_.data());
    return *this;
  }
  void appendTo(std::string& text) const { text.append(data_.data(), length_); }

 private:
  std::array<char, 128> data_;
  std::size_t length_ = 0;
};

// Writes the transcript lines that the turn engine's notifications give: hands, decks, plays
// and passes.
class TranscriptWriter : public TableEvents {
 public:
  explicit TranscriptWriter(std::string& text) : text_(text) {}

  void startGame() { hand_ = 0; }

  void deckShuffled(const CardString& drawPile) override {
    Line line;
    line << "hand " << ++hand_ << "\ndeck";
    line.appendTo(text_);
    // The deck's line, 101 numbers of one or two digits, is longer than a `Line`.
    std::array<char, 3 * CardString::capacity + 1> deck;
    std::size_t length = 0;
    for (CardCode card : drawPile) {
      const int code = index(card);
      deck[length++] = ' ';
      if (code >= 10) {
        deck[length++] = static_cast<char>('0' + code / 10);
      }
      deck[length++] = static_cast<char>('0' + code % 10);
    }
    deck[length++] = '\n';
    text_.append(deck.data(), length);
  }
  void playCompleted(SeatId seat, bool discard, int position, CardCode card,
                     PlayResult result) override {
    Line line;
    line << seatLetter(seat) << (discard ? " discard " : " play ") << position << ' ' << index(card)
         << ' ' << resultName(result) << '\n';
    line.appendTo(text_);
  }
  void turnPassed(SeatId seat, PlayResult result) override {
    Line line;
    line << seatLetter(seat) << " pass " << resultName(result) << '\n';
    line.appendTo(text_);
  }

 private:
  std::string& text_;
  int hand_ = 0;
};

void writeScore(std::string& text, char seat, const HandScore& s) {
  Line line;
  line << "score " << seat;
  for (int figure : {s.broughtForward, s.milestones, s.safeties, s.coupFourres, s.tripCompleted,
                     s.delayedAction, s.safeTrip, s.shutOut, s.totalForDeal, s.combinedTotal}) {
    line << ' ' << figure;
  }
  line << '\n';
  line.appendTo(text);
}

// The decisions of the two seats' players.
struct Players {
  ChooseCardFunction user;
  ChooseCardFunction computer;
};

// Plays one hand from the deal to its end: `userSeat` first, the seats alternating.
void playHand(GameState& state, const Players& players) {
  PlayerState* mover = &state.userSeat;
  PlayerState* other = &state.computerSeat;
  PlayResult result;
  do {
    state.chooseCard = mover == &state.userSeat ? players.user : players.computer;
    result = computerTurn(state, *mover, *other);
    std::swap(mover, other);
  } while (!endsHand(result));
}

// Plays one game to 5000 and writes its score and winner lines to `text`.
void playTranscriptGame(GameState& state, const Players& players, std::string& text) {
  startNewGame(state);
  while (true) {
    playHand(state, players);
    writeScore(text, 'U', scoreHand(state.userSeat, state.computerSeat));
    writeScore(text, 'C', scoreHand(state.computerSeat, state.userSeat));
    if (isGameOver(state)) {
      break;
    }
    dealHand(state);
  }
  text += "winner ";
  text += seatLetter(winner(state));
  text += '\n';
}

// The transcript: the games one after another from one random stream started at `seed`. Stops at
// the first write that fails and returns its error; 0 when every game was written.
int writeTranscript(const Options& options, std::uint32_t seed, std::ostream& out) {
  GameState state;
  state.randomSeed = seed;
  std::string text;
  TranscriptWriter transcript(text);
  state.events = &transcript;
  const Players players{chooseCardOf(options.user), chooseCardOf(options.computer)};
  for (long long game = 1; game <= options.games; ++game) {
    transcript.startGame();
    text += "game " + std::to_string(game) + '\n';
    playTranscriptGame(state, players, text);
    out << text;
    text.clear();
    if (!out) {
      return errno;
    }
  }
  return 0;
}

long long perSecond(double count, double seconds) {
  return seconds > 0 ? static_cast<long long>(count / seconds) : 0;
}

std::string percent(double fraction) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f%%", 100 * fraction);
  return text;
}

void writeSide(std::ostream& out, std::string_view seat, const TournamentSide& side,
               const TournamentResult& result) {
  const Interval interval = winRateInterval(side.gamesWon, result.games);
  // A run stopped before its first game ended has no games and no hands to divide by.
  const auto ratio = [](long long part, long long whole) {
    return whole > 0 ? static_cast<double>(part) / static_cast<double>(whole) : 0.0;
  };
  char line[200];
  std::snprintf(line, sizeof line, "%-9s%-9s%7lld  %6s  %6s-%-6s  %9.1f  %6lld  %6lld  %7lld\n",
                std::string(seat).c_str(), std::string(opponentName(side.player)).c_str(),
                side.gamesWon, percent(ratio(side.gamesWon, result.games)).c_str(),
                percent(interval.low).c_str(), percent(interval.high).c_str(),
                ratio(side.points, result.hands), side.trips, side.coupFourres, side.stopped);
  out << line;
}

int defaultJobs() {
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// Whether everything written has reached the output; if not, says why on `err`. A full disk or
// a closed standard output must not pass for a finished run. `reason` is the error of a write
// that failed already, if one did.
bool outputWritten(std::ostream& out, std::ostream& err, int reason = 0) {
  if (out) {
    errno = 0;
    if (out.flush()) {
      return true;
    }
    reason = errno;
  }
  err << "tolva: cannot write the simulation's output: "
      << (reason != 0 ? std::strerror(reason) : "write error") << '\n';
  return false;
}

}  // namespace

int runSimulation(const CommandLine& line, std::ostream& out, std::ostream& err) {
  const Options options{line.number("games", 1), playerOption(line, "user"),
                        playerOption(line, "computer")};
  std::uint32_t seed = 0;
  if (line.has("seed")) {
    seed = static_cast<std::uint32_t>(line.number("seed", 0));
  } else {
    GameState clock;
    seedRandom(clock);
    seed = clock.randomSeed;
  }
  if (const auto complaint = pairedOptionsComplaint(line)) {
    err << *complaint << '\n';
    return 2;
  }
  if (line.has("transcript")) {
    const int writeError = writeTranscript(options, seed, out);
    return outputWritten(out, err, writeError) ? 0 : 1;
  }

  const int jobs = static_cast<int>(line.number("jobs", defaultJobs()));
  if (line.has("paired")) {
    runPairedSimulation(line, seed, jobs, out);
    return outputWritten(out, err) ? 0 : 1;
  }
  auto start = std::chrono::steady_clock::now();
  std::clock_t processorStart = std::clock();
  const TournamentResult result =
      playTournamentWatched(seed, options.games, options.user, options.computer, jobs, err);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  double processorSeconds =
      static_cast<double>(std::clock() - processorStart) / static_cast<double>(CLOCKS_PER_SEC);

  auto hands = static_cast<double>(result.hands);
  out << "games: " << result.games << ", hands: " << result.hands
      << ", blocked hands: " << result.blockedHands << '\n'
      << "seat     player      wins  rate    95% interval   points/hand   trips  coups  stopped\n";
  writeSide(out, "user", result.user, result);
  writeSide(out, "computer", result.computer, result);
  out << "hands per second: " << perSecond(hands, seconds) << " elapsed, "
      << perSecond(hands, processorSeconds) << " of processor time, " << result.jobs << " jobs\n";
  if (result.games < options.games) {
    out << "stopped early: " << result.games << " of " << options.games << " games played\n";
  }
  return outputWritten(out, err) ? 0 : 1;
}

}  // namespace tolva

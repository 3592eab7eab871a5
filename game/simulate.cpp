#include "game/simulate.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <ostream>
#include <string>

#include "engine/random.h"
#include "engine/scoring.h"
#include "engine/state.h"
#include "engine/table_events.h"
#include "engine/turn.h"
#include "opponent/choose_card.h"

namespace tolva {
namespace {

char seatLetter(SeatId seat) {
  return seat == SeatId::User ? 'U' : 'C';
}

// Writes the transcript lines that the turn engine's notifications give: hands, decks, plays
// and passes.
class TranscriptWriter : public TableEvents {
 public:
  explicit TranscriptWriter(std::string& text) : text_(text) {}

  void startGame() { hand_ = 0; }

  void deckShuffled(const CardString& drawPile) override {
    text_ += "hand " + std::to_string(++hand_) + "\ndeck";
    for (CardCode card : drawPile) {
      text_ += ' ';
      text_ += std::to_string(index(card));
    }
    text_ += '\n';
  }
  void playCompleted(SeatId seat, bool discard, int position, CardCode card,
                     PlayResult result) override {
    text_ += seatLetter(seat);
    text_ += discard ? " discard " : " play ";
    text_ += std::to_string(position) + ' ' + std::to_string(index(card)) + ' ' +
             resultName(result) + '\n';
  }
  void turnPassed(SeatId seat, PlayResult result) override {
    text_ += seatLetter(seat);
    text_ += " pass ";
    text_ += resultName(result);
    text_ += '\n';
  }

 private:
  std::string& text_;
  int hand_ = 0;
};

void writeScore(std::string& text, char seat, const HandScore& s) {
  text += "score ";
  text += seat;
  for (int figure : {s.broughtForward, s.milestones, s.safeties, s.coupFourres, s.tripCompleted,
                     s.delayedAction, s.safeTrip, s.shutOut, s.totalForDeal, s.combinedTotal}) {
    text += ' ';
    text += std::to_string(figure);
  }
  text += '\n';
}

struct Tally {
  long long hands = 0;
  long long userWins = 0;
  long long computerWins = 0;
  long long userPoints = 0;
  long long computerPoints = 0;
};

// Plays one hand from the deal to its end: `userSeat` first, the seats alternating.
void playHand(GameState& state) {
  PlayerState* mover = &state.userSeat;
  PlayerState* other = &state.computerSeat;
  while (!endsHand(computerTurn(state, *mover, *other))) {
    std::swap(mover, other);
  }
}

// Plays one game to 5000; the transcript's score and winner lines go to `text` when given.
void playGame(GameState& state, Tally& tally, std::string* text) {
  startNewGame(state);
  while (true) {
    playHand(state);
    HandScore user = scoreHand(state.userSeat, state.computerSeat);
    HandScore computer = scoreHand(state.computerSeat, state.userSeat);
    tally.hands += 1;
    tally.userPoints += user.totalForDeal;
    tally.computerPoints += computer.totalForDeal;
    if (text) {
      writeScore(*text, 'U', user);
      writeScore(*text, 'C', computer);
    }
    if (isGameOver(state)) {
      break;
    }
    dealHand(state);
  }
  SeatId won = winner(state);
  (won == SeatId::User ? tally.userWins : tally.computerWins) += 1;
  if (text) {
    *text += "winner ";
    *text += seatLetter(won);
    *text += '\n';
  }
}

long long perSecond(double count, double seconds) {
  return seconds > 0 ? static_cast<long long>(count / seconds) : 0;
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
  const long long games = line.number("games", 1);
  const bool withTranscript = line.has("transcript");
  GameState state;
  state.chooseCard = chooseCard;
  if (line.has("seed")) {
    state.randomSeed = static_cast<std::uint32_t>(line.number("seed", 0));
  } else {
    seedRandom(state);
  }
  std::string text;
  TranscriptWriter transcript(text);
  if (withTranscript) {
    state.events = &transcript;
  }

  Tally tally;
  int writeError = 0;
  auto start = std::chrono::steady_clock::now();
  std::clock_t processorStart = std::clock();
  for (long long game = 1; game <= games; ++game) {
    if (withTranscript) {
      transcript.startGame();
      text += "game " + std::to_string(game) + '\n';
      playGame(state, tally, &text);
      out << text;
      text.clear();
      if (!out) {
        writeError = errno;
        break;
      }
    } else {
      playGame(state, tally, nullptr);
    }
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  double processorSeconds =
      static_cast<double>(std::clock() - processorStart) / static_cast<double>(CLOCKS_PER_SEC);
  if (withTranscript) {
    return outputWritten(out, err, writeError) ? 0 : 1;
  }

  auto hands = static_cast<double>(tally.hands);
  out << "games: " << games << '\n'
      << "hands: " << tally.hands << '\n'
      << "wins: U " << tally.userWins << ", C " << tally.computerWins << '\n'
      << "mean score per hand: U " << static_cast<double>(tally.userPoints) / hands << ", C "
      << static_cast<double>(tally.computerPoints) / hands << '\n'
      << "hands per second: " << perSecond(hands, seconds) << " elapsed, "
      << perSecond(hands, processorSeconds) << " of processor time\n";
  return outputWritten(out, err) ? 0 : 1;
}

}  // namespace tolva

#include "game/simulate.h"

#include <charconv>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <optional>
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

struct Options {
  std::optional<std::uint32_t> seed;
  long long games = 1;
  bool transcript = false;
  bool help = false;
};

// Digits only, in the given base, within `limit`.
std::optional<unsigned long long> parseNumber(std::string_view text, int base,
                                              unsigned long long limit) {
  if (text.empty()) {
    return std::nullopt;
  }
  unsigned long long value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (error != std::errc() || end != text.data() + text.size() || value > limit) {
    return std::nullopt;
  }
  return value;
}

std::optional<std::uint32_t> parseSeed(std::string_view text) {
  std::optional<unsigned long long> value;
  if (text.starts_with("0x") || text.starts_with("0X")) {
    value = parseNumber(text.substr(2), 16, 0xFFFFFFFFull);
  } else {
    value = parseNumber(text, 10, 0xFFFFFFFFull);
  }
  if (!value) {
    return std::nullopt;
  }
  return static_cast<std::uint32_t>(*value);
}

// Returns the options, or the one-line complaint about the first bad argument.
std::optional<Options> parseOptions(std::span<const std::string_view> args,
                                    std::string& complaint) {
  Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    if (arg == "--simulate") {
      continue;
    }
    if (arg == "--help") {
      options.help = true;
      return options;
    }
    if (arg == "--transcript") {
      options.transcript = true;
      continue;
    }
    if (arg != "--seed" && arg != "--games") {
      complaint = "tolva: unknown option '" + std::string(arg) + "'";
      return std::nullopt;
    }
    if (i + 1 == args.size()) {
      complaint = "tolva: " + std::string(arg) + " needs a value";
      return std::nullopt;
    }
    std::string_view value = args[++i];
    if (arg == "--seed") {
      options.seed = parseSeed(value);
      if (!options.seed) {
        complaint =
            "tolva: --seed '" + std::string(value) + "' is not a 32-bit number (decimal or 0x-hex)";
        return std::nullopt;
      }
    } else {
      auto games = parseNumber(value, 10, 1'000'000'000);
      if (!games || *games == 0) {
        complaint = "tolva: --games '" + std::string(value) + "' is not a positive count";
        return std::nullopt;
      }
      options.games = static_cast<long long>(*games);
    }
  }
  return options;
}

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

}  // namespace

std::string_view simulationUsage() {
  return "usage: tolva --simulate [--seed N] [--games K] [--transcript]\n"
         "  --seed N      start the random generator at N (decimal or 0x-hex, 32 bits)\n"
         "  --games K     play K whole games to 5000 points (default 1)\n"
         "  --transcript  print every deal, play and score instead of a summary\n";
}

int runSimulation(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
  std::string complaint;
  std::optional<Options> options = parseOptions(args, complaint);
  if (!options) {
    err << complaint << '\n' << simulationUsage();
    return 2;
  }
  if (options->help) {
    out << simulationUsage();
    return 0;
  }

  GameState state;
  state.chooseCard = chooseCard;
  if (options->seed) {
    state.randomSeed = *options->seed;
  } else {
    seedRandom(state);
  }
  std::string text;
  TranscriptWriter transcript(text);
  if (options->transcript) {
    state.events = &transcript;
  }

  Tally tally;
  auto start = std::chrono::steady_clock::now();
  std::clock_t processorStart = std::clock();
  for (long long game = 1; game <= options->games; ++game) {
    if (options->transcript) {
      transcript.startGame();
      text += "game " + std::to_string(game) + '\n';
      playGame(state, tally, &text);
      out << text;
      text.clear();
    } else {
      playGame(state, tally, nullptr);
    }
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  double processorSeconds =
      static_cast<double>(std::clock() - processorStart) / static_cast<double>(CLOCKS_PER_SEC);
  if (options->transcript) {
    return 0;
  }

  auto hands = static_cast<double>(tally.hands);
  out << "games: " << options->games << '\n'
      << "hands: " << tally.hands << '\n'
      << "wins: U " << tally.userWins << ", C " << tally.computerWins << '\n'
      << "mean score per hand: U " << static_cast<double>(tally.userPoints) / hands << ", C "
      << static_cast<double>(tally.computerPoints) / hands << '\n'
      << "hands per second: " << perSecond(hands, seconds) << " elapsed, "
      << perSecond(hands, processorSeconds) << " of processor time\n";
  return 0;
}

}  // namespace tolva

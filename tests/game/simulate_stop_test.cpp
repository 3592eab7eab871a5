// A long simulation while it runs: stopped early, it gives the figures of the games it finished;
// on a terminal it shows its progress on standard error; it plays on the threads it can start.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "game/simulate_tournament.h"

namespace tolva {
namespace {

using namespace std::chrono_literals;

bool sameFigures(const TournamentSide& a, const TournamentSide& b) {
  return a.gamesWon == b.gamesWon && a.points == b.points && a.trips == b.trips &&
         a.coupFourres == b.coupFourres && a.stopped == b.stopped;
}

// Stopped after its fifth game, a run on one thread has played exactly the run's first five
// games; stopped before its first, none. The watch hears of every game.
TEST(TournamentStopTest, AStoppedRunCountsExactlyTheGamesItFinished) {
  static long long finishedSeen = 0;
  for (const long long stopAfter : {0LL, 1LL, 5LL}) {
    finishedSeen = 0;
    static long long limit = 0;
    limit = stopAfter;
    const TournamentWatch watch{[] { return finishedSeen >= limit; },
                                [](long long finished, long long) { finishedSeen = finished; }};
    const TournamentResult stopped =
        playTournament(17, 1'000'000, OpponentKind::Classic, OpponentKind::Classic, 1, watch);
    EXPECT_EQ(stopped.games, stopAfter);
    EXPECT_EQ(finishedSeen, stopAfter);
    if (stopAfter > 0) {
      const TournamentResult whole =
          playTournament(17, stopAfter, OpponentKind::Classic, OpponentKind::Classic, 1);
      EXPECT_EQ(stopped.hands, whole.hands);
      EXPECT_TRUE(sameFigures(stopped.user, whole.user));
      EXPECT_TRUE(sameFigures(stopped.computer, whole.computer));
    }
  }
}

// The count of games on the summary's first line ("games: N, ..."), or -1.
long long gamesOnFirstLine(const std::string& out) {
  return out.starts_with("games: ") ? std::atoll(out.c_str() + 7) : -1;
}

TEST(SimulationStopTest, CtrlCEndsWithTheFiguresOfTheGamesFinishedMarkedStoppedEarly) {
  ChildProcess simulation({TOLVA_PROGRAM, "--simulate", "--games", "1000000000", "--seed", "3"});
  std::this_thread::sleep_for(500ms);
  simulation.signal(SIGINT);
  const auto end = simulation.waitFor(2000ms);
  ASSERT_TRUE(end.has_value()) << "still running two seconds after Ctrl+C";
  EXPECT_EQ(end->status, 0);
  const std::string out = simulation.out();
  const long long games = gamesOnFirstLine(out);
  EXPECT_GT(games, 0) << out;
  EXPECT_NE(out.find("\nstopped early: " + std::to_string(games) + " of 1000000000 games played\n"),
            std::string::npos)
      << out;
  EXPECT_EQ(simulation.err(), "");  // no progress line where standard error is no terminal
}

// The program with standard error on a terminal (a pseudo-terminal the test reads).
class TerminalChild {
 public:
  explicit TerminalChild(std::vector<std::string> arguments) {
    terminal_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (terminal_ < 0 || grantpt(terminal_) != 0 || unlockpt(terminal_) != 0) {
      return;
    }
    const std::string side = ptsname(terminal_);
    pid_ = fork();
    if (pid_ == 0) {
      const int error = open(side.c_str(), O_WRONLY | O_NOCTTY);
      const int out = open("/dev/null", O_WRONLY);
      dup2(error, STDERR_FILENO);
      dup2(out, STDOUT_FILENO);
      std::vector<char*> argv;
      argv.reserve(arguments.size() + 1);
      for (std::string& argument : arguments) {
        argv.push_back(argument.data());
      }
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
  }
  ~TerminalChild() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (terminal_ >= 0) {
      close(terminal_);
    }
  }
  TerminalChild(const TerminalChild&) = delete;
  TerminalChild& operator=(const TerminalChild&) = delete;

  // What the program wrote on the terminal within `time`.
  std::string read(std::chrono::milliseconds time) {
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < deadline) {
      pollfd ready{terminal_, POLLIN, 20};
      char buffer[512];
      if (poll(&ready, 1, 20) == 1) {
        const ssize_t got = ::read(terminal_, buffer, sizeof buffer);
        if (got <= 0) {
          break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
      }
    }
    return text;
  }
  void signal(int number) const { kill(pid_, number); }

 private:
  int terminal_ = -1;
  pid_t pid_ = -1;
};

TEST(SimulationStopTest, OnATerminalAProgressLineTellsTheGamesTheRateAndTheWinRates) {
  TerminalChild simulation(
      {TOLVA_PROGRAM, "--simulate", "--games", "1000000000", "--seed", "3", "--jobs", "1"});
  const std::string progress = simulation.read(1200ms);
  simulation.signal(SIGINT);
  const std::string last = simulation.read(1000ms);
  EXPECT_TRUE(progress.starts_with("\r")) << progress;
  EXPECT_NE(progress.find(" of 1000000000 games, "), std::string::npos) << progress;
  EXPECT_NE(progress.find(" a second; won: user "), std::string::npos) << progress;
  EXPECT_NE(progress.find("%, computer "), std::string::npos) << progress;
  EXPECT_EQ(progress.find('\n'), std::string::npos) << "one line, rewritten in place";
  EXPECT_TRUE((progress + last).ends_with("\r\x1b[K")) << "the line is cleared at the end";
}

// A thread the system cannot start (here for want of address space for its stack) leaves its
// games to the threads that did start.
TEST(SimulationStopTest, ThreadsThatCannotStartLeaveTheirGamesToTheOthers) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizers need more address space than the limit leaves";
#else
  for (const char* limit : {"30000", "1000000"}) {
    ChildProcess simulation({"/bin/sh", "-c",
                             std::string("ulimit -v ") + limit +
                                 " && exec \"$0\" --simulate --games 300 --jobs 256 --seed 2",
                             TOLVA_PROGRAM});
    const auto end = simulation.waitFor(60s);
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(end->status, 0) << "address space " << limit << " KB: " << simulation.err();
    EXPECT_TRUE(simulation.out().starts_with("games: 300, ")) << simulation.out();
  }
#endif
}

}  // namespace
}  // namespace tolva

// The program's command line as a user meets it: one way for the game and --simulate, --help
// anywhere, every complaint starting with "tolva:", and a simulation whose output is lost
// reporting it.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "child_process.h"

namespace tolva {
namespace {

// A status of -1 stands for a child that did not exit by itself: still running after 30 s, or
// ended by a signal.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

Outcome runTolvaProcess(std::vector<std::string> parameters,
                        ChildOutput output = ChildOutput::Captured) {
  // The child runs with SDL_VIDEODRIVER set to a driver name that is not one, so these
  // command-line checks get no usable display.
  parameters.insert(parameters.begin(), TOLVA_PROGRAM);
  ChildProcess child(parameters, {{"SDL_VIDEODRIVER", "no-such-display"}}, output);
  const auto end = child.waitFor(std::chrono::seconds(30));
  Outcome outcome;
  // When waitFor gives nothing, the ChildProcess destructor kills the child. Both a timeout and a
  // signal leave status -1.
  outcome.status = end && end->status ? *end->status : -1;
  // Output is read before the child object goes out of scope, because its destructor removes both
  // files.
  outcome.out = child.out();
  outcome.err = child.err();
  return outcome;
}

TEST(ProgramCommandLineTest, HelpAnywherePrintsTheUsageAndEndsWithStatusZero) {
  // Help wins wherever it stands: first, after a valued option, or before or after an unknown
  // option. It prints the usage to standard output only.
  for (const auto& parameters : std::vector<std::vector<std::string>>{
           {"--help"},
           {"--scale", "2", "--help"},
           {"--simulate", "--help", "--bogus"},
           {"--simulate", "--bogus", "--help"},
       }) {
    const Outcome outcome = runTolvaProcess(parameters);
    // The last parameter tells the failing case apart.
    EXPECT_EQ(outcome.status, 0) << parameters.back();
    EXPECT_TRUE(outcome.out.starts_with("usage: tolva")) << outcome.out;
    EXPECT_NE(outcome.out.find("--games K"), std::string::npos);
    EXPECT_NE(outcome.out.find("K is 1 to 1000000000"), std::string::npos);
    EXPECT_EQ(outcome.err, "");
  }
}

TEST(ProgramCommandLineTest, BadParametersInEitherModeSayWhyAndEndWithStatusTwo) {
  // Each bad case must give status 2, begin standard error with its one-line complaint followed by
  // the usage, and print nothing to standard output. The cases include a value out of range,
  // --games without --simulate, a single-dash parameter, and a negative zero seed.
  for (const auto& [parameters, complaint] :
       std::vector<std::pair<std::vector<std::string>, std::string>>{
           {{"--bogus"}, "tolva: unknown option --bogus\n"},
           {{"--simulate", "--bogus"}, "tolva: unknown option --bogus\n"},
           {{"--scale=0"}, "tolva: --scale 0: N is 1 to 16\n"},
           {{"--simulate", "--games=0"}, "tolva: --games 0: K is 1 to 1000000000\n"},
           {{"--games", "2"}, "tolva: --games is used only with --simulate\n"},
           {{"--simulate", "-games", "5"}, "tolva: unknown parameter -games\n"},
           {{"--seed", "-0"}, "tolva: --seed -0: N is 0 to 4294967295\n"},
       }) {
    const Outcome outcome = runTolvaProcess(parameters);
    EXPECT_EQ(outcome.status, 2) << complaint;
    EXPECT_TRUE(outcome.err.starts_with(complaint)) << outcome.err;
    EXPECT_NE(outcome.err.find("usage: tolva"), std::string::npos);
    EXPECT_EQ(outcome.out, "");
  }
}

TEST(ProgramCommandLineTest, VersionOrUsageThatCannotBeWrittenSaysSoAndFails) {
  struct Case {
    const char* option;
    ChildOutput output;
    std::string complaint;
  };
  // DevFull makes writes fail with "No space left on device", and a closed standard output gives
  // "Bad file descriptor". Either way the run must end with status 1 and exactly one line on
  // standard error.
  const std::vector<Case> cases = {
      {"--version", ChildOutput::DevFull, "the version: No space left on device"},
      {"--version", ChildOutput::Closed, "the version: Bad file descriptor"},
      {"--help", ChildOutput::DevFull, "the usage: No space left on device"},
      {"--help", ChildOutput::Closed, "the usage: Bad file descriptor"},
  };
  for (const Case& c : cases) {
    const Outcome outcome = runTolvaProcess({c.option}, c.output);
    EXPECT_EQ(outcome.status, 1) << c.complaint;
    EXPECT_EQ(outcome.err, "tolva: cannot write " + c.complaint + "\n");
  }
}

TEST(ProgramCommandLineTest, SimulationTakesValuesEitherWay) {
  // Values work both attached with "=" and as the next parameter. The seed is read in hex (0x5) as
  // well as decimal.
  for (const auto& parameters : std::vector<std::vector<std::string>>{
           {"--simulate", "--games=2", "--seed=0x5"},
           {"--simulate", "--games", "2", "--seed", "5"},
       }) {
    const Outcome outcome = runTolvaProcess(parameters);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_TRUE(outcome.out.starts_with("games: 2, hands: ")) << outcome.out;
  }
}

TEST(ProgramCommandLineTest, ASimulationWhoseOutputIsLostSaysSoAndFails) {
  struct Case {
    std::vector<std::string> parameters;
    ChildOutput output;
    std::string reason;
  };
  // Losing the output must fail the simulation whether or not --transcript is given, with status 1
  // and the reason in a single line.
  const std::vector<Case> cases = {
      {{"--simulate", "--games", "3"}, ChildOutput::DevFull, "No space left on device"},
      {{"--simulate", "--games", "3", "--transcript"},
       ChildOutput::DevFull,
       "No space left on device"},
      {{"--simulate", "--games", "3"}, ChildOutput::Closed, "Bad file descriptor"},
      {{"--simulate", "--games", "3", "--transcript"}, ChildOutput::Closed, "Bad file descriptor"},
  };
  for (const Case& c : cases) {
    const Outcome outcome = runTolvaProcess(c.parameters, c.output);
    EXPECT_EQ(outcome.status, 1) << c.reason;
    EXPECT_EQ(outcome.err, "tolva: cannot write the simulation's output: " + c.reason + "\n");
  }
}

}  // namespace
}  // namespace tolva

// Whole simulated games against committed transcripts: every deal, play, pass and score of
// `tolva --simulate --seed S --games 2 --transcript` for ten seeds. Any change in the computer
// player's choices or in the scoring shows up here as a changed line.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/command_options.h"
#include "game/simulate.h"
#include "golden_files.h"

namespace tolva {
namespace {

std::string simulatedTranscript(int seed) {
  const std::string seedText = std::to_string(seed);
  const std::array<const char*, 7> argv = {"tolva",   "--simulate", "--seed",      seedText.c_str(),
                                           "--games", "2",          "--transcript"};
  const CommandLine line(static_cast<int>(argv.size()), argv.data(), programOptions());
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(runSimulation(line, out, err), 0) << err.str();
  return out.str();
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The first line where the two texts differ, counted from 1, with both versions of it.
std::string firstDifference(const std::string& expected, const std::string& actual) {
  std::istringstream e(expected);
  std::istringstream a(actual);
  std::string expectedLine;
  std::string actualLine;
  for (int line = 1;; ++line) {
    const bool moreExpected = static_cast<bool>(std::getline(e, expectedLine));
    const bool moreActual = static_cast<bool>(std::getline(a, actualLine));
    if (!moreExpected && !moreActual) {
      return "the texts differ only in their line ends";
    }
    if (!moreExpected || !moreActual || expectedLine != actualLine) {
      return "line " + std::to_string(line) + ": expected \"" +
             (moreExpected ? expectedLine : "<end>") + "\", actual \"" +
             (moreActual ? actualLine : "<end>") + "\"";
    }
  }
}

class GoldenTranscript : public ::testing::TestWithParam<int> {};

TEST_P(GoldenTranscript, MatchesTheCommittedTranscript) {
  const int seed = GetParam();
  const std::filesystem::path golden =
      testing::goldenPath("transcripts/seed-" + std::to_string(seed) + ".txt");
  const std::filesystem::path actualFile = testing::actualPath(golden);
  const std::string actual = simulatedTranscript(seed);
  const std::string expected = readFile(golden);
  if (actual == expected) {
    std::filesystem::remove(actualFile);
    return;
  }
  std::ofstream(actualFile, std::ios::binary) << actual;
  ADD_FAILURE() << (expected.empty() ? "no transcript at " + golden.string()
                                     : firstDifference(expected, actual))
                << "\nthe actual transcript is in " << actualFile.string()
                << "; `make accept-golden-transcripts` accepts it";
}

INSTANTIATE_TEST_SUITE_P(Seeds, GoldenTranscript, ::testing::Range(1, 11),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

}  // namespace
}  // namespace tolva

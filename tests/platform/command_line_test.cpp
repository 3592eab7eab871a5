/*
 * Checks the command-line parser against a fixed table of six options. The table covers flags,
 * values given as the next word or after '=', decimal and 0x numbers, and which mode an option
 * belongs to. It also checks the exact complaint thrown as UsageError. Every parse gets the
 * program name prepended, so each complaint begins with it. Help requests, the usage text and the
 * case-insensitive /NOMOUSE search are tested on their own.
 */
#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace tolva {
namespace {

// The complaints below quote each row's value label and bounds, for example 'N is 1 to 16' for
// scale. The seed's 0xFFFF'FFFF prints as 4294967295.
constexpr std::array<CommandOption, 6> Options = {{
    {"scale", "N", "window scale", OptionMode::Window, {}, 1, 16},
    {"fullscreen", "", "fullscreen", OptionMode::Window},
    {"simulate", "", "play without a screen", OptionMode::Simulate},
    {"games", "K", "games to play", OptionMode::Simulate, {}, 1, 1'000'000'000},
    {"seed", "N", "first seed", OptionMode::Both, {}, 0, 0xFFFF'FFFF},
    {"opponent", "KIND", "the computer player", OptionMode::Both, "classic|expert"},
}};

// The vector is taken by value, so the inserted name stays local; data() serves as the argv the
// constructor reads.
CommandLine parse(std::vector<const char*> parameters) {
  parameters.insert(parameters.begin(), "tolva");
  return CommandLine(static_cast<int>(parameters.size()), parameters.data(), Options);
}

// The complaint a command line gets, or "" when it is accepted.
std::string complaintAbout(std::vector<const char*> parameters) {
  // Any exception other than UsageError propagates and fails the test.
  try {
    parse(std::move(parameters));
    return "";
  } catch (const UsageError& error) {
    return error.what();
  }
}

TEST(CommandLineTest, ReadsFlagsValuesAndParametersEitherWay) {
  const CommandLine line =
      parse({"--scale", "3", "x/nomouse", "--fullscreen", "--seed=0x10", "--opponent=expert"});
  EXPECT_TRUE(line.has("fullscreen"));
  EXPECT_EQ(line.number("scale", 0), 3);
  EXPECT_EQ(line.number("seed", 0), 16);
  EXPECT_EQ(line.value("opponent"), "expert");
  EXPECT_EQ(line.mode(), OptionMode::Window);
  EXPECT_EQ(line.parameters(), std::vector<std::string>{"x/nomouse"});
  // Six words were given, so arguments leaves out the prepended program name.
  EXPECT_EQ(line.arguments().size(), 6u);

  const CommandLine simulation = parse({"--games=2", "--simulate", "--seed", "7"});
  EXPECT_EQ(simulation.mode(), OptionMode::Simulate);
  EXPECT_EQ(simulation.number("games", 1), 2);
  EXPECT_EQ(simulation.number("seed", 0), 7);
  // After '--' every word is a plain parameter, even one that looks like an option.
  EXPECT_EQ(parse({"--", "--/NOMOUSE"}).parameters(), std::vector<std::string>{"--/NOMOUSE"});
  // The second argument is returned when the option is absent.
  EXPECT_EQ(parse({}).number("scale", 7), 7);
  EXPECT_FALSE(parse({}).has("fullscreen"));
}

TEST(CommandLineTest, EveryComplaintStartsWithTheProgramsNameAndSaysWhatIsWrong) {
  // Each row pairs the words with the whole expected message; 0x100000000 is one past the seed's
  // upper bound.
  const std::vector<std::pair<std::vector<const char*>, std::string>> cases = {
      {{"--sclae", "3"}, "tolva: unknown option --sclae"},
      {{"--scale"}, "tolva: --scale needs a value: N is 1 to 16"},
      {{"--fullscreen=yes"}, "tolva: --fullscreen takes no value"},
      {{"--scale", "0"}, "tolva: --scale 0: N is 1 to 16"},
      {{"--scale=2x"}, "tolva: --scale 2x: N is 1 to 16"},
      {{"--simulate", "--games", "1000000001"}, "tolva: --games 1000000001: K is 1 to 1000000000"},
      {{"--seed", "0x100000000"}, "tolva: --seed 0x100000000: N is 0 to 4294967295"},
      {{"--opponent", "clever"}, "tolva: --opponent clever: KIND is classic|expert"},
      {{"--simulate", "--scale", "2"}, "tolva: --scale is not used with --simulate"},
      {{"--games", "2"}, "tolva: --games is used only with --simulate"},
      // Every word is an option, its value or an error.
      {{"--simulate", "-games", "5"}, "tolva: unknown parameter -games"},
      {{"/nomouse", "/x"}, "tolva: unknown parameter /x"},
      {{"-"}, "tolva: unknown parameter -"},
      {{""}, "tolva: unknown parameter "},
      {{"--", "--scale"}, "tolva: unknown parameter --scale"},
      {{"--simulate", "/NOMOUSE"}, "tolva: /NOMOUSE is not used with --simulate"},
      // A number has no sign, in either base.
      {{"--seed", "-0"}, "tolva: --seed -0: N is 0 to 4294967295"},
      {{"--seed", "+1"}, "tolva: --seed +1: N is 0 to 4294967295"},
      {{"--scale", "0x-0"}, "tolva: --scale 0x-0: N is 1 to 16"},
      {{"--scale", "0x"}, "tolva: --scale 0x: N is 1 to 16"},
      {{"--seed", "0"}, ""},
      {{"--seed", "0x0"}, ""},
      {{"/NOMOUSE", "--", "x/nomousex"}, ""},
  };
  // The first word names the failing row in the output.
  for (const auto& [parameters, complaint] : cases) {
    EXPECT_EQ(complaintAbout(parameters), complaint) << parameters.front();
  }
}

// --help wins even after an unknown option or an out-of-range value, either of which alone would
// throw.
TEST(CommandLineTest, HelpAnywhereWinsOverEverythingElse) {
  for (const auto& parameters : std::vector<std::vector<const char*>>{
           {"--help"},
           {"--simulate", "--help", "--bogus"},
           {"--simulate", "--bogus", "--help"},
           {"--scale", "99", "--help"},
       }) {
    EXPECT_TRUE(parse(parameters).helpRequested()) << parameters.back();
  }
  // After '--' the word is only a parameter, so it is rejected like any other unknown one.
  EXPECT_EQ(complaintAbout({"--", "--help"}), "tolva: unknown parameter --help");
}

TEST(CommandLineTest, UsageNamesEveryOptionWithItsLimits) {
  const std::string usage = usageText(Options);
  for (const char* line : {"  --scale N", "--games K", "K is 1 to 1000000000", "N is 1 to 16",
                           "KIND is classic|expert", "/NOMOUSE", "--help", "--simulate"}) {
    EXPECT_NE(usage.find(line), std::string::npos) << line;
  }
}

// The slash and all seven letters must sit inside one parameter, in any case; split across two
// words, or without the slash, they do not count.
TEST(CommandLineTest, NoMouseCountsInAnyCaseAnywhereInAnyParameter) {
  const std::vector<std::pair<std::vector<std::string>, bool>> cases = {
      {{"/NOMOUSE"}, true},           {{"/nomouse"}, true}, {{"x/NoMouSex"}, true},
      {{"first", "y/NOMOUSE"}, true}, {{"/NOMOUS"}, false}, {{"NOMOUSE"}, false},
      {{"/NO", "MOUSE"}, false},      {{}, false},
  };
  for (const auto& [parameters, expected] : cases) {
    EXPECT_EQ(noMouseRequested(parameters), expected)
        << (parameters.empty() ? "" : parameters.front());
  }
}

}  // namespace
}  // namespace tolva

#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace tolva {
namespace {

constexpr std::array<CommandOption, 3> Options = {{
    {"scale", "N", "window scale"},
    {"fullscreen", "", "fullscreen"},
    {"simulate", "GAMES", "play without a screen"},
}};
const std::array<std::span<const CommandOption>, 1> Known = {Options};

CommandLine parse(std::vector<const char*> parameters) {
  parameters.insert(parameters.begin(), "tolva");
  return CommandLine(static_cast<int>(parameters.size()), parameters.data(), Known);
}

TEST(CommandLineTest, ReadsFlagsValuesAndParameters) {
  const CommandLine line = parse({"--scale", "3", "x/nomouse", "--fullscreen", "--simulate=40"});
  EXPECT_TRUE(line.has("fullscreen"));
  EXPECT_EQ(line.intValue("scale", 0, 1, 16), 3);
  EXPECT_EQ(line.value("simulate"), "40");
  EXPECT_FALSE(parse({}).has("fullscreen"));
  EXPECT_EQ(parse({}).intValue("scale", 7, 1, 16), 7);
  EXPECT_EQ(line.parameters(), std::vector<std::string>{"x/nomouse"});
}

TEST(CommandLineTest, RejectsWhatItDoesNotKnow) {
  EXPECT_THROW(parse({"--sclae", "3"}), UsageError);
  EXPECT_THROW(parse({"--scale"}), UsageError);
  EXPECT_THROW(parse({"--fullscreen=yes"}), UsageError);
  EXPECT_THROW(parse({"--scale", "0"}).intValue("scale", 0, 1, 16), UsageError);
  EXPECT_THROW(parse({"--scale", "2x"}).intValue("scale", 0, 1, 16), UsageError);
  EXPECT_NO_THROW(parse({"-scale", "/x"}));  // not ours: plain parameters
}

TEST(CommandLineTest, UsageNamesEveryOption) {
  const std::string usage = usageText("tolva", Known);
  for (const CommandOption& option : Options) {
    EXPECT_NE(usage.find("--" + std::string(option.name)), std::string::npos);
  }
  EXPECT_NE(usage.find("/NOMOUSE"), std::string::npos);
}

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

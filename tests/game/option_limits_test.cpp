// Every option of the program at its limits, read as the program reads its command line (no
// window is opened): each number at its lowest and highest value and one beyond either, each
// given twice with the last one counting.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/command_options.h"

namespace tolva {
namespace {

// The command line "tolva [--simulate] --<option> <value>...", read against the program's
// options: the value and number the option has, or the complaint.
struct Reading {
  std::optional<long long> number;
  std::optional<std::string> value;
  std::string complaint;
};

Reading readOption(const CommandOption& option, const std::vector<std::string>& values) {
  std::vector<std::string> parameters = {"tolva"};
  if (option.modes == OptionMode::Simulate && option.name != "simulate") {
    parameters.emplace_back("--simulate");
  }
  for (const std::string& value : values) {
    parameters.push_back("--" + std::string(option.name));
    parameters.push_back(value);
  }
  std::vector<const char*> argv;
  argv.reserve(parameters.size());
  for (const std::string& parameter : parameters) {
    argv.push_back(parameter.c_str());
  }
  Reading reading;
  try {
    const CommandLine line(static_cast<int>(argv.size()), argv.data(), programOptions());
    reading.number = line.number(option.name, -1);
    if (const auto value = line.value(option.name)) {
      reading.value = std::string(*value);
    }
  } catch (const UsageError& error) {
    reading.complaint = error.what();
  }
  return reading;
}

std::vector<const CommandOption*> numberOptions() {
  std::vector<const CommandOption*> options;
  for (const CommandOption& option : programOptions()) {
    if (!option.valueName.empty() && option.words.empty()) {
      options.push_back(&option);
    }
  }
  return options;
}

TEST(OptionLimitsTest, EveryNumberIsTakenFromItsLowestToItsHighestValueAndNoFurther) {
  const std::vector<const CommandOption*> options = numberOptions();
  ASSERT_GE(options.size(), 5u);  // --scale, --volume, --seed, --games, --jobs
  for (const CommandOption* option : options) {
    const std::string name = "--" + std::string(option->name);
    struct Row {
      long long value;
      bool taken;
    };
    for (const Row row :
         {Row{option->low - 1, false}, Row{option->low, true}, Row{option->low + 1, true},
          Row{option->high - 1, true}, Row{option->high, true}, Row{option->high + 1, false}}) {
      const std::string value = std::to_string(row.value);
      std::string given = name;
      given += " " + value;
      SCOPED_TRACE(given);
      const Reading reading = readOption(*option, {value});
      if (row.taken) {
        EXPECT_EQ(reading.complaint, "");
        EXPECT_EQ(reading.number, row.value);
      } else {
        std::string complaint = "tolva: " + given + ": ";
        complaint += std::string(option->valueName) + " is ";
        complaint += std::to_string(option->low) + " to " + std::to_string(option->high);
        EXPECT_EQ(reading.complaint, complaint);
      }
    }
  }
}

// Each option with a value, given its two extreme values (numbers) or first and last words, in
// either order.
TEST(OptionLimitsTest, TheLastOfARepeatedOptionCounts) {
  int options = 0;
  for (const CommandOption& option : programOptions()) {
    if (option.valueName.empty()) {
      continue;
    }
    ++options;
    std::string first = std::to_string(option.low);
    std::string last = std::to_string(option.high);
    if (!option.words.empty()) {
      first = option.words.substr(0, option.words.find('|'));
      last = option.words.substr(option.words.rfind('|') + 1);
    }
    SCOPED_TRACE(option.name);
    EXPECT_EQ(readOption(option, {first, last}).value, last);
    EXPECT_EQ(readOption(option, {last, first}).value, first);
  }
  EXPECT_GE(options, 7);
}

}  // namespace
}  // namespace tolva

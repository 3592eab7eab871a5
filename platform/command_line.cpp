/*
 * Parses argv into options and bare parameters against a table of CommandOption rows, then answers
 * lookups and renders the usage. The constructor skips argv[0] and looks for --help before the
 * first "--". Only when --help is absent does it run read, which splits each option into a name
 * and an inline or following value and checks that value, and then checkModes, which rejects
 * options and parameters of the other mode. Values are kept as the given text, and number parses
 * them again with the same parseNumber. Every problem throws UsageError at the first one found.
 */
#include "platform/command_line.h"

#include <algorithm>
#include <charconv>

namespace tolva {

namespace {

constexpr std::string_view Help = "--help";
constexpr std::string_view EndOfOptions = "--";

// A linear search by exact name; nullptr lets read report the unknown option.
const CommandOption* findOption(std::string_view name, std::span<const CommandOption> known) {
  const auto found = std::find_if(known.begin(), known.end(),
                                  [&](const CommandOption& option) { return option.name == name; });
  return found == known.end() ? nullptr : &*found;
}

// The modes form a bit set: Both (3) shares a bit with Window (1) and with Simulate (2).
bool inMode(const CommandOption& option, OptionMode mode) {
  return (static_cast<unsigned>(option.modes) & static_cast<unsigned>(mode)) != 0;
}

// Only the letters a to z are upper-cased, as the option has always been matched.
char upperCaseLetter(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::optional<long long> parseNumber(std::string_view text) {
  int base = 10;
  // "0x1F" reads as 31 in base 16; "0X" is accepted too.
  if (text.starts_with("0x") || text.starts_with("0X")) {
    text.remove_prefix(2);
    base = 16;
  }
  // Limits start at 0 or above; a sign ("-0", "0x-0") is no number of ours.
  if (text.empty() || text.front() < '0' || text.front() > '9') {
    return std::nullopt;
  }
  long long number = 0;
  // The whole text must be consumed: "12a" stops at 'a' and is refused, and a value too large for
  // long long fails with an error.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, base);
  if (error != std::errc{} || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return number;
}

bool isOneOf(std::string_view value, std::string_view words) {
  while (!words.empty()) {
    // With no '|' left, bar is npos, so substr takes the rest and words becomes empty after the
    // last word.
    const std::size_t bar = words.find('|');
    if (words.substr(0, bar) == value) {
      return true;
    }
    words = bar == std::string_view::npos ? std::string_view{} : words.substr(bar + 1);
  }
  return false;
}

std::string optionName(const CommandOption& option) {
  return "--" + std::string(option.name);
}

// What the value may be, for complaints and the usage: "N is 1 to 16", "W is classic|expert".
std::string valueLimits(const CommandOption& option) {
  if (!option.words.empty()) {
    return std::string(option.valueName) + " is " + std::string(option.words);
  }
  return std::string(option.valueName) + " is " + std::to_string(option.low) + " to " +
         std::to_string(option.high);
}

void checkValue(const CommandOption& option, std::string_view value) {
  // Without words, the value must parse and lie within [low, high]; for example, with 1 to 16,
  // "0x10" passes while "17" and "-1" fail.
  const bool valid = option.words.empty() ? [&] {
    const auto number = parseNumber(value);
    return number && *number >= option.low && *number <= option.high;
  }()
                                          : isOneOf(value, option.words);
  if (!valid) {
    throw UsageError(optionName(option) + " " + std::string(value) + ": " + valueLimits(option));
  }
}

bool containsNoMouse(std::string_view parameter) {
  // Upper-cases a copy, so "/nomouse" matches, and it may sit inside a longer word such as
  // "x/NoMousey".
  std::string upper(parameter);
  std::transform(upper.begin(), upper.end(), upper.begin(), upperCaseLetter);
  return upper.find("/NOMOUSE") != std::string::npos;
}

// A parameter that is not an option is the game's "/NOMOUSE", or a mistake.
void checkParameter(std::string_view parameter) {
  if (!containsNoMouse(parameter)) {
    throw UsageError("unknown parameter " + std::string(parameter));
  }
}

}  // namespace

UsageError::UsageError(const std::string& complaint) : std::runtime_error("tolva: " + complaint) {}

CommandLine::CommandLine(int argc, const char* const* argv, std::span<const CommandOption> known)
    : arguments_(argv + std::min(argc, 1), argv + argc) {
  // A --help after "--" is a parameter, not a request.
  const auto end = std::find(arguments_.begin(), arguments_.end(), EndOfOptions);
  help_ = std::find(arguments_.begin(), end, Help) != end;
  if (!help_) {
    read(known);
    // Must follow read, because mode() reads the options that read collected.
    checkModes(known);
  }
}

void CommandLine::read(std::span<const CommandOption> known) {
  for (std::size_t i = 0; i < arguments_.size(); ++i) {
    const std::string_view parameter = arguments_[i];
    // Everything after "--" is a parameter, even text starting with "--", and each still has to
    // hold /NOMOUSE.
    if (parameter == EndOfOptions) {
      for (++i; i < arguments_.size(); ++i) {
        checkParameter(arguments_[i]);
        parameters_.push_back(arguments_[i]);
      }
      return;
    }
    if (!parameter.starts_with("--")) {
      checkParameter(parameter);
      parameters_.emplace_back(parameter);
      continue;
    }
    const std::string_view body = parameter.substr(2);
    // The name ends at the first '='; without one, the whole body is the name and equals is npos.
    const std::size_t equals = body.find('=');
    const std::string_view name = body.substr(0, equals);
    const CommandOption* option = findOption(name, known);
    if (option == nullptr) {
      throw UsageError("unknown option --" + std::string(name));
    }
    std::string value;
    if (option->valueName.empty()) {
      if (equals != std::string_view::npos) {
        throw UsageError(optionName(*option) + " takes no value");
      }
    } else if (equals != std::string_view::npos) {
      value = body.substr(equals + 1);
    } else if (i + 1 < arguments_.size()) {
      // The next argument is taken as the value even when it looks like an option, and checkValue
      // then judges it.
      value = arguments_[++i];
    } else {
      throw UsageError(optionName(*option) + " needs a value: " + valueLimits(*option));
    }
    if (!option->valueName.empty()) {
      checkValue(*option, value);
    }
    // Repeats are all kept; value scans from the back, so the last one given wins.
    options_.push_back(Given{std::string(name), std::move(value)});
  }
}

void CommandLine::checkModes(std::span<const CommandOption> known) const {
  const OptionMode chosen = mode();
  if (chosen == OptionMode::Simulate && !parameters_.empty()) {
    throw UsageError(parameters_.front() + " is not used with --simulate");
  }
  for (const Given& given : options_) {
    // Each stored name passed findOption in read, so a row is found.
    const CommandOption& option = *findOption(given.name, known);
    if (!inMode(option, chosen)) {
      throw UsageError(optionName(option) + (chosen == OptionMode::Simulate
                                                 ? " is not used with --simulate"
                                                 : " is used only with --simulate"));
    }
  }
}

// A flag stores an empty value, which is still present, so has works for flags.
bool CommandLine::has(std::string_view name) const {
  return value(name).has_value();
}

std::optional<std::string_view> CommandLine::value(std::string_view name) const {
  for (auto given = options_.rbegin(); given != options_.rend(); ++given) {
    if (given->name == name) {
      return given->value;
    }
  }
  return std::nullopt;
}

long long CommandLine::number(std::string_view name, long long fallback) const {
  const auto text = value(name);
  // A text that does not parse, such as a word option's value, also gives the fallback.
  return text ? parseNumber(*text).value_or(fallback) : fallback;
}

std::string usageText(std::span<const CommandOption> options) {
  std::string text =
      "usage: tolva [options] [/NOMOUSE]\n"
      "       tolva --simulate [options]\n";
  const auto group = [&](std::string_view heading, OptionMode mode) {
    // A section whose exact mode no row has is left out, heading and all; a row with Both appears
    // only under "either way".
    if (std::none_of(options.begin(), options.end(),
                     [&](const CommandOption& o) { return o.modes == mode; })) {
      return;
    }
    text += heading;
    for (const CommandOption& option : options) {
      if (option.modes != mode) {
        continue;
      }
      std::string left = "  " + optionName(option);
      if (!option.valueName.empty()) {
        left += " " + std::string(option.valueName);
      }
      // Pads the left column to 20 characters, or to two spaces past a longer entry, so the help
      // texts line up.
      left.resize(std::max<std::size_t>(left.size() + 2, 20), ' ');
      text += left + std::string(option.help);
      if (!option.valueName.empty()) {
        text += "; " + valueLimits(option);
      }
      text += "\n";
    }
  };
  // The sections follow the usage lines: window options, then /NOMOUSE, then simulate options,
  // then shared ones, then --help.
  group("the game in its window:\n", OptionMode::Window);
  text += "  /NOMOUSE          ignore the mouse; the keypad moves the pointer\n";
  group("the computer on both seats, with no window:\n", OptionMode::Simulate);
  group("either way:\n", OptionMode::Both);
  text += "  --help            print this usage and end\n";
  return text;
}

bool noMouseRequested(std::span<const std::string> parameters) {
  return std::any_of(parameters.begin(), parameters.end(), containsNoMouse);
}

}  // namespace tolva

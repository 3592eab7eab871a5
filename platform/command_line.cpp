#include "platform/command_line.h"

#include <algorithm>
#include <charconv>

namespace tolva {

namespace {

const CommandOption* findOption(std::string_view name,
                                std::span<const std::span<const CommandOption>> known) {
  for (const auto group : known) {
    for (const CommandOption& option : group) {
      if (option.name == name) {
        return &option;
      }
    }
  }
  return nullptr;
}

// Only the letters a to z are upper-cased, as the option has always been matched.
char upperCaseLetter(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

CommandLine::CommandLine(int argc, const char* const* argv,
                         std::span<const std::span<const CommandOption>> known) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view parameter = argv[i];
    if (!parameter.starts_with("--")) {
      parameters_.emplace_back(parameter);
      continue;
    }
    const std::string_view body = parameter.substr(2);
    const std::size_t equals = body.find('=');
    const std::string_view name = body.substr(0, equals);
    const CommandOption* option = findOption(name, known);
    if (option == nullptr) {
      throw UsageError("unknown option --" + std::string(name));
    }
    if (option->valueName.empty()) {
      if (equals != std::string_view::npos) {
        throw UsageError("--" + std::string(name) + " takes no value");
      }
      options_.push_back(Given{std::string(name), {}});
    } else if (equals != std::string_view::npos) {
      options_.push_back(Given{std::string(name), std::string(body.substr(equals + 1))});
    } else if (i + 1 < argc) {
      options_.push_back(Given{std::string(name), argv[++i]});
    } else {
      throw UsageError("--" + std::string(name) + " needs " + std::string(option->valueName));
    }
  }
}

bool CommandLine::has(std::string_view name) const {
  return value(name).has_value();
}

std::optional<std::string_view> CommandLine::value(std::string_view name) const {
  // The last of repeated options counts.
  for (auto given = options_.rbegin(); given != options_.rend(); ++given) {
    if (given->name == name) {
      return given->value;
    }
  }
  return std::nullopt;
}

int CommandLine::intValue(std::string_view name, int fallback, int low, int high) const {
  const auto text = value(name);
  if (!text) {
    return fallback;
  }
  int number = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), number);
  if (error != std::errc{} || end != text->data() + text->size() || number < low || number > high) {
    throw UsageError("--" + std::string(name) + " takes a whole number from " +
                     std::to_string(low) + " to " + std::to_string(high));
  }
  return number;
}

std::string usageText(std::string_view program,
                      std::span<const std::span<const CommandOption>> options) {
  std::string text = "usage: " + std::string(program) + " [options] [/NOMOUSE]\n";
  for (const auto group : options) {
    for (const CommandOption& option : group) {
      std::string left = "  --" + std::string(option.name);
      if (!option.valueName.empty()) {
        left += " " + std::string(option.valueName);
      }
      left.resize(std::max<std::size_t>(left.size() + 2, 20), ' ');
      text += left + std::string(option.help) + "\n";
    }
  }
  text += "  /NOMOUSE          ignore the mouse; the keypad moves the pointer\n";
  return text;
}

bool noMouseRequested(std::span<const std::string> parameters) {
  constexpr std::string_view NoMouse = "/NOMOUSE";
  for (const std::string& parameter : parameters) {
    std::string upper = parameter;
    for (char& c : upper) {
      c = upperCaseLetter(c);
    }
    if (upper.find(NoMouse) != std::string::npos) {
      return true;
    }
  }
  return false;
}

}  // namespace tolva

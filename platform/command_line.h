#pragma once
// The command line, read one way for the game and for --simulate: options are "--name" flags or
// "--name value" / "--name=value", each described by one row of a table that gives its value's
// limits and the modes it belongs to; "--" ends the options. Every other parameter must hold the
// game's "/NOMOUSE" (the screen layer searches them for it); any other word is an error, so that
// nothing given is ignored. "--help" anywhere asks for the usage, whatever else is given.

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tolva {

// The modes an option belongs to: the game in its window, --simulate, or both.
enum class OptionMode : unsigned { Window = 1, Simulate = 2, Both = 3 };

struct CommandOption {
  std::string_view name;       // without the leading "--"
  std::string_view valueName;  // empty: the option is a flag
  std::string_view help;
  OptionMode modes = OptionMode::Both;
  // A value is one of these words, separated by '|' ("classic|expert"), or, with none, a whole
  // number (decimal or 0x-hex, no sign) from `low` to `high`.
  std::string_view words = {};
  long long low = 0;
  long long high = 0;
};

// Every complaint about the command line: an unknown option or parameter, a missing value, a
// value out of range, an option of the other mode. The text starts with "tolva: ".
class UsageError : public std::runtime_error {
 public:
  explicit UsageError(const std::string& complaint);
};

class CommandLine {
 public:
  // An empty command line.
  CommandLine() = default;
  // Reads argv[1..argc-1] against the rows of `known`; throws UsageError. With "--help" among the
  // parameters nothing else is checked.
  CommandLine(int argc, const char* const* argv, std::span<const CommandOption> known);

  bool helpRequested() const { return help_; }
  // --simulate chooses the simulation; anything else is the game in its window.
  OptionMode mode() const { return has("simulate") ? OptionMode::Simulate : OptionMode::Window; }
  bool has(std::string_view name) const;
  // The value given to an option, if the option was given (the last one counts).
  std::optional<std::string_view> value(std::string_view name) const;
  // A number option's value, already checked against its row's limits, or `fallback`.
  long long number(std::string_view name, long long fallback) const;
  // The parameters that are not options, in order.
  const std::vector<std::string>& parameters() const { return parameters_; }
  // Every parameter as given, options included.
  const std::vector<std::string>& arguments() const { return arguments_; }

 private:
  struct Given {
    std::string name;
    std::string value;
  };
  void read(std::span<const CommandOption> known);
  void checkModes(std::span<const CommandOption> known) const;

  bool help_ = false;
  std::vector<Given> options_;
  std::vector<std::string> parameters_;
  std::vector<std::string> arguments_;
};

// The usage text: how to start each mode, then a line per option with its limits.
std::string usageText(std::span<const CommandOption> options);

// Whether "/NOMOUSE" occurs, in any letter case, anywhere inside any of `parameters`.
bool noMouseRequested(std::span<const std::string> parameters);

}  // namespace tolva

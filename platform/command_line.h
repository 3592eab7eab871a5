#pragma once
// The command line: parameters that start with "--" are the program's options and must be known
// ("--name", "--name value" or "--name=value"); every other parameter is kept as it stands (the
// screen layer only searches them for "/NOMOUSE").

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tolva {

struct CommandOption {
  std::string_view name;       // without the leading "--"
  std::string_view valueName;  // empty: the option is a flag
  std::string_view help;
};

// An unknown option, a missing value or a value out of range.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class CommandLine {
 public:
  // Reads argv[1..argc-1]; throws UsageError for an option not in any of `known`.
  CommandLine(int argc, const char* const* argv,
              std::span<const std::span<const CommandOption>> known);

  bool has(std::string_view name) const;
  // The value given to an option, if the option was given.
  std::optional<std::string_view> value(std::string_view name) const;
  // The option's whole-number value in [low, high], or `fallback` when it was not given; throws
  // UsageError for anything else.
  int intValue(std::string_view name, int fallback, int low, int high) const;
  // The parameters that are not options, in order.
  const std::vector<std::string>& parameters() const { return parameters_; }

 private:
  struct Given {
    std::string name;
    std::string value;
  };
  std::vector<Given> options_;
  std::vector<std::string> parameters_;
};

// The usage text: one line naming the program, then a line per option.
std::string usageText(std::string_view program,
                      std::span<const std::span<const CommandOption>> options);

// Whether "/NOMOUSE" occurs, in any letter case, anywhere inside any of `parameters`.
bool noMouseRequested(std::span<const std::string> parameters);

}  // namespace tolva

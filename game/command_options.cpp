/*
 * Joins the option rows of the screen layer, the game and the simulation into one table at compile
 * time, and reads the command line against it. A line that parses goes back to the caller. --help
 * and usage errors become an exit status instead, once the usage text has been written.
 * statusAfterWriting checks that written text really reached its stream.
 */
#include "game/command_options.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <ostream>

#include "game/simulate.h"
#include "platform/startup.h"

namespace tolva {

namespace {

template <std::size_t First, std::size_t Second>
constexpr std::array<CommandOption, First + Second> joined(
    const std::array<CommandOption, First>& first,
    const std::array<CommandOption, Second>& second) {
  // Value-initialised, then filled with every row of `first` followed by every row of `second`.
  std::array<CommandOption, First + Second> rows{};
  std::copy(first.begin(), first.end(), rows.begin());
  std::copy(second.begin(), second.end(), rows.begin() + First);
  return rows;
}

// The game's own options, beside the screen layer's and the simulation's.
constexpr std::array<CommandOption, 3> gameOptions = {{
    {"opponent", "P", "the computer player (default classic)", OptionMode::Window,
     "classic|expert"},
    {"no-save", "", "keep no game between runs: read and write no saved game", OptionMode::Window},
    {"version", "", "print the program's version and end", OptionMode::Both},
}};

constexpr auto allOptions = joined(joined(screenOptions, gameOptions), simulationOptions);

}  // namespace

std::span<const CommandOption> programOptions() {
  return allOptions;
}

std::variant<CommandLine, int> readCommandLine(int argc, const char* const* argv, std::ostream& out,
                                               std::ostream& err) {
  try {
    CommandLine line(argc, argv, allOptions);
    if (line.helpRequested()) {
      out << usageText(allOptions);
      return statusAfterWriting(out, err, "the usage");
    }
    return line;
  } catch (const UsageError& error) {
    err << error.what() << '\n' << usageText(allOptions) << std::flush;
    return 2;
  }
}

int statusAfterWriting(std::ostream& out, std::ostream& err, std::string_view what) {
  if (out) {
    errno = 0;  // a write that failed already has left its reason
    // A stream whose earlier write failed already tests false, so a bad state and a failed flush
    // both lead to the error line.
    if (out.flush()) {
      return 0;
    }
  }
  err << "tolva: cannot write " << what << ": "
      << (errno != 0 ? std::strerror(errno) : "write error") << '\n'
      << std::flush;
  return 1;
}

}  // namespace tolva

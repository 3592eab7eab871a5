#pragma once
// Runs `--simulate` in the test's own process, as the program reads its command line.

#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "game/command_options.h"
#include "game/simulate.h"

namespace tolva::testing {

// The command line after "tolva"; what the run printed goes to `out` and `err`. Returns the status.
inline int simulate(std::vector<const char*> args, std::string& out, std::string& err) {
  args.insert(args.begin(), "tolva");
  std::ostringstream outStream;
  std::ostringstream errStream;
  const auto read =
      readCommandLine(static_cast<int>(args.size()), args.data(), outStream, errStream);
  const int* status = std::get_if<int>(&read);
  const int result = status != nullptr
                         ? *status
                         : runSimulation(std::get<CommandLine>(read), outStream, errStream);
  out = outStream.str();
  err = errStream.str();
  return result;
}

}  // namespace tolva::testing

// tolva: the game in its window, or with --simulate the computer playing both seats headless.

#include <algorithm>
#include <array>
#include <iostream>
#include <string_view>
#include <vector>

#include "game/program.h"
#include "game/simulate.h"
#include "platform/command_line.h"
#include "platform/startup.h"

namespace {

// Options that only inform: each prints its answer and ends the program.
constexpr std::array<tolva::CommandOption, 2> InformationOptions = {{
    {"help", "", "list the options"},
    {"version", "", "print the program's version"},
}};

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const auto given = [&args](std::string_view option) {
    return std::find(args.begin(), args.end(), option) != args.end();
  };
  if (given("--simulate")) {
    return tolva::runSimulation(args, std::cout, std::cerr);
  }
  tolva::registerProgramOptions(InformationOptions);
  tolva::registerGameOptions();
  if (given("--help")) {
    std::cout << tolva::programUsage("tolva") << tolva::simulationUsage();
    return 0;
  }
  if (given("--version")) {
    std::cout << "tolva " << TOLVA_VERSION << '\n';
    return 0;
  }
  return tolva::runTolva(argc, argv);
}

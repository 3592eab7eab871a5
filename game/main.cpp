// tolva: the game in its window, or with --simulate the computer playing both seats headless.

#include <algorithm>
#include <iostream>
#include <string_view>
#include <vector>

#include "game/program.h"
#include "game/simulate.h"
#include "screen/startup.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (std::ranges::find(args, "--simulate") != args.end()) {
    return tolva::runSimulation(args, std::cout, std::cerr);
  }
  if (args.size() == 1 && args[0] == "--help") {
    tolva::registerGameOptions();
    std::cout << tolva::programUsage("tolva") << tolva::simulationUsage();
    return 0;
  }
  return tolva::runTolva(argc, argv);
}

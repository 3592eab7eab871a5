// tolva: for now only the headless simulation (`--simulate`); the game screens come later.

#include <cstdio>
#include <iostream>
#include <string_view>
#include <vector>

#include "game/simulate.h"

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  for (std::string_view arg : args) {
    if (arg == "--simulate") {
      return tolva::runSimulation(args, std::cout, std::cerr);
    }
  }
  if (args.size() == 1 && args[0] == "--help") {
    std::cout << tolva::simulationUsage();
    return 0;
  }
  std::cerr << tolva::simulationUsage();
  return 2;
}

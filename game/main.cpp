// tolva: the game in its window, or with --simulate the computer playing both seats headless.

#include "game/program.h"

int main(int argc, char** argv) {
  return tolva::runTolva(argc, argv, TOLVA_VERSION);
}

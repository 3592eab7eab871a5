// The README's screenshot, made by the real program on the headless backend: it deals a game,
// the player and the computer make a few moves, and page 0 is saved.
//   shots <screenshot.png>          (make screenshots)

#include <cstdio>
#include <string>
#include <vector>

#include "engine/cards.h"
#include "engine/rules.h"
#include "game/current_game.h"
#include "game/program.h"
#include "game/table_screen.h"
#include "opponent/choose_card.h"
#include "platform/headless.h"
#include "tools/png/png.h"
#include "ui/window_stack.h"

namespace tolva {
namespace {

constexpr std::uint32_t DealSeed = 23;
constexpr int Moves = 9;

// The human's move as the computer would choose it, clicked on the popped-out card.
void playOneMove(Headless& screen, int movesLeft) {
  GameState& state = currentGame();
  PlayerState& human = humanSeat(state);
  if (movesLeft == 0 || !human.humanControlled || human.hand.empty()) {
    return;
  }
  const CardChoice choice = chooseCard(state, human, computerControlledSeat(state));
  const Window& hand = *tableWindows().seat(state.idOf(human)).handArea;
  const int y = hand.y1 + 2 + 13 * (choice.position - 1) + 5;
  const MouseButton button = choice.discard ? MouseButton::Right : MouseButton::Left;
  screen.move(hand.x1 + 42, y).move(hand.x1 + 42 + 92, y);
  screen.press(button).after(1).release(button);
  screen.call([&screen, movesLeft] { playOneMove(screen, movesLeft - 1); });
}

bool takeScreenshot(const std::string& path) {
  Headless screen;
  screen.onScriptEnd(ScriptEnd::Return);
  screen.call([] { currentGame().randomSeed = DealSeed; }).move(395, 189).press().release();
  screen.call([&screen] { playOneMove(screen, Moves); });
  std::string name = "tolva";
  std::string noSave = "--no-save";  // the picture of a fresh game, whatever the home keeps
  std::vector<char*> argv = {name.data(), noSave.data()};
  screen.run([&] { runTolva(static_cast<int>(argv.size()), argv.data()); });
  screen.move(470, 300);  // the pointer off the cards
  return savePagePng(0, path);
}

}  // namespace
}  // namespace tolva

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <screenshot.png>\n", argv[0]);
    return 2;
  }
  if (!tolva::takeScreenshot(argv[1])) {
    std::fprintf(stderr, "%s: could not write the screenshot\n", argv[0]);
    return 1;
  }
  std::printf("wrote %s\n", argv[1]);
  return 0;
}

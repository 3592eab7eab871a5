// The README's screenshot and the desktop icon, made by the real program on the headless
// backend: it deals a game, the player and the computer make a few moves, and page 0 is saved;
// the icon is a card drawn by the table's own card drawing.
//   shots <screenshot.png> <icon.png>          (make screenshots)

#include <cstddef>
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
#include "screen/display_memory.h"
#include "screen/drawing.h"
#include "screen/ega_palette.h"
#include "tools/png/png.h"
#include "ui/window_stack.h"

namespace tolva {
namespace {

constexpr std::uint32_t DealSeed = 23;
constexpr int Moves = 9;
constexpr int IconCard = 96;  // a card covers 96 x 96 pixels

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
  std::vector<char*> argv = {name.data()};
  screen.run([&] { runTolva(1, argv.data()); });
  screen.move(470, 300);  // the pointer off the cards
  return savePagePng(0, path);
}

bool saveIcon(const std::string& path) {
  selectDrawingPage(1);
  drawCardAt(0, 0, CardCode::RightOfWay, true);
  selectDrawingPage(0);
  std::vector<std::uint32_t> page(PagePixelCount);
  pageToArgb(displayMemory(), 1, page);
  std::vector<std::uint32_t> icon;
  for (int y = 0; y < IconCard; ++y) {
    const auto row = page.begin() + static_cast<std::ptrdiff_t>(y) * ScreenWidth;
    icon.insert(icon.end(), row, row + IconCard);
  }
  return saveArgbPng(icon, IconCard, IconCard, path);
}

}  // namespace
}  // namespace tolva

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <screenshot.png> <icon.png>\n", argv[0]);
    return 2;
  }
  if (!tolva::takeScreenshot(argv[1]) || !tolva::saveIcon(argv[2])) {
    std::fprintf(stderr, "%s: could not write the pictures\n", argv[0]);
    return 1;
  }
  std::printf("wrote %s and %s\n", argv[1], argv[2]);
  return 0;
}

// The README's screenshot, made by the real program on the headless backend: it deals a game,
// the player and the computer make a few moves, and page 0 is saved.
//   shots <screenshot.png>               (make screenshots)
//   shots --compare <screenshot.png>     (a test: the committed screenshot is the program's own)

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/cards.h"
#include "engine/rules.h"
#include "game/current_game.h"
#include "game/program.h"
#include "game/table_screen.h"
#include "opponent/choose_card.h"
#include "platform/headless.h"
#include "screen/display_memory.h"
#include "screen/ega_palette.h"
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

// Plays the screenshot's moves; page 0 then holds the screenshot.
void drawScreenshot() {
  Headless screen;
  screen.onScriptEnd(ScriptEnd::Return);
  screen.call([] { currentGame().randomSeed = DealSeed; }).move(395, 189).press().release();
  screen.call([&screen] { playOneMove(screen, Moves); });
  std::string name = "tolva";
  std::string noSave = "--no-save";  // the picture of a fresh game, whatever the home keeps
  std::vector<char*> argv = {name.data(), noSave.data()};
  screen.run([&] { runTolva(static_cast<int>(argv.size()), argv.data()); });
  screen.move(470, 300);  // the pointer off the cards
}

int writeScreenshot(const char* path) {
  drawScreenshot();
  if (!savePagePng(0, path)) {
    std::fprintf(stderr, "shots: could not write %s: %s\n", path, pngError());
    return 1;
  }
  std::printf("wrote %s\n", path);
  return 0;
}

// Pixels of `committed` that differ from the screenshot the program draws now.
int compareScreenshot(const char* committed) {
  const std::optional<ArgbImage> expected = loadArgbPng(committed);
  if (!expected) {
    std::printf("shots: could not read %s: %s\n", committed, pngError());
    return 1;
  }
  drawScreenshot();
  std::vector<std::uint32_t> drawn(PagePixelCount);
  pageToArgb(displayMemory(), 0, drawn);
  std::size_t differing = 0;
  if (expected->width != ScreenWidth || expected->height != ScreenHeight) {
    differing = drawn.size();
  } else {
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      differing += drawn[i] != expected->pixels[i] ? 1 : 0;
    }
  }
  if (differing != 0) {
    std::printf(
        "%s: %zu pixels differ from the screenshot the program draws now; "
        "`make screenshots` redraws it\n",
        committed, differing);
    return 1;
  }
  std::printf("%s is the screenshot the program draws\n", committed);
  return 0;
}

}  // namespace
}  // namespace tolva

int main(int argc, char** argv) {
  if (argc == 2) {
    return tolva::writeScreenshot(argv[1]);
  }
  if (argc == 3 && std::string_view(argv[1]) == "--compare") {
    return tolva::compareScreenshot(argv[2]);
  }
  std::fprintf(stderr, "usage: %s <screenshot.png> | --compare <screenshot.png>\n", argv[0]);
  return 2;
}

// The screen work of one whole hand: the real program on the headless backend, from the title
// box's OK to the score sheet, with the human's cards chosen as the computer player would. The
// headless clock makes every pause and beep instant, so what is measured is the drawing, the
// window work and the decisions.

#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "engine/state.h"
#include "game/current_game.h"
#include "game/program.h"
#include "game/table_screen.h"
#include "opponent/choose_card.h"
#include "platform/headless.h"

namespace tolva {
namespace {

// Adds the steps of the human's next play and, once it is done, of the one after.
void scriptNextPlay(Headless& screen) {
  GameState& state = currentGame();
  PlayerState& human = humanSeat(state);
  if (!human.humanControlled) {
    return;
  }
  const CardChoice choice = chooseCard(state, human, computerControlledSeat(state));
  const Window& hand = *tableWindows().seat(state.idOf(human)).handArea;
  const int x = hand.x1 + 42;
  const int y = hand.y1 + 7 + 13 * (choice.position - 1);
  const MouseButton button = choice.discard ? MouseButton::Right : MouseButton::Left;
  screen.move(x, y).move(x + 92, y).press(button).after(1).release(button);
  screen.call([&screen] { scriptNextPlay(screen); });
}

void BM_WholeHand(benchmark::State& bench) {
  std::string name = "tolva";
  std::array<char*, 1> argv = {name.data()};
  for (auto _ : bench) {
    Headless screen;
    screen.onScriptEnd(ScriptEnd::Return);
    screen.setTimeLimit(3'600'000);
    screen.call([] { currentGame().randomSeed = 7; });
    screen.move(395, 189).press().release();
    screen.call([&screen] { scriptNextPlay(screen); });
    screen.run([&] { runTolva(1, argv.data()); });
    benchmark::DoNotOptimize(currentGame().userSeat.total);
  }
}
BENCHMARK(BM_WholeHand)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tolva

// Plays an input script against the real program on the headless backend and saves the page
// being shown: the reference the browser build's test compares its canvas with.
//   replay <seed> <script> <page.png>
//   replay --play-hand <seed> <script> <page.png>
//
// --play-hand writes the script instead: OK of the title box, then on each of the human's turns
// the card the computer player would choose, clicked as a player does (the pointer rests on the
// card's strip, then on the card where it popped out; the left button plays it, the right one
// discards it), until the hand is over. The page saved is the score sheet.
//
// The script has one step per line, each applied once the program waits for input ('#' starts a
// comment):
//   move X Y             the mouse to picture pixel (X, Y)
//   press left|right     a mouse button down
//   release left|right   and up
//   click left|right     pressed, and released 50 ms later (for buttons that repeat while held)
//   keypad N [shift]     keypad key N (7 8 9 4 6 1 2 3) pressed and released
//   key C                the character C typed
//   memory-failure       memory runs out: the allocation-failure hook shows its screen

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/current_game.h"
#include "game/program.h"
#include "game/table_screen.h"
#include "opponent/choose_card.h"
#include "platform/headless.h"
#include "platform/startup.h"
#include "screen/display_memory.h"
#include "screen/pointer.h"
#include "tools/png/png.h"
#include "ui/window_stack.h"

namespace tolva {
namespace {

constexpr std::uint64_t ClickMilliseconds = 50;

bool keypadCode(int digit, std::uint8_t& code) {
  constexpr std::uint8_t Codes[10] = {0, KeypadEnd,   KeypadDown, KeypadPgDn, KeypadLeft,
                                      0, KeypadRight, KeypadHome, KeypadUp,   KeypadPgUp};
  if (digit < 1 || digit > 9 || Codes[digit] == 0) {
    return false;
  }
  code = Codes[digit];
  return true;
}

// Adds the script's steps; false (with the line) for a step it does not know.
bool readScript(std::istream& in, Headless& screen, std::string& bad) {
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line.substr(0, line.find('#')));
    std::string step;
    if (!(words >> step)) {
      continue;
    }
    std::string argument;
    int x = 0;
    int y = 0;
    std::uint8_t code = 0;
    if (step == "move" && words >> x >> y) {
      screen.move(x, y);
    } else if ((step == "press" || step == "release") && words >> argument &&
               (argument == "left" || argument == "right")) {
      const MouseButton button = argument == "left" ? MouseButton::Left : MouseButton::Right;
      step == "press" ? screen.press(button) : screen.release(button);
    } else if (step == "click" && words >> argument &&
               (argument == "left" || argument == "right")) {
      const MouseButton button = argument == "left" ? MouseButton::Left : MouseButton::Right;
      screen.press(button).after(ClickMilliseconds).release(button);
    } else if (step == "keypad" && words >> x && keypadCode(x, code)) {
      const bool shift = words >> argument && argument == "shift";
      screen.keypadPress(code, shift).keypadRelease(code, shift);
    } else if (step == "key" && words >> argument && argument.size() == 1) {
      screen.key(argument[0]);
    } else if (step == "memory-failure") {
      screen.call([] { memoryErrorHandler(); });
    } else {
      bad = line;
      return false;
    }
  }
  return true;
}

// Plays the first hand out as described at the top, writing each step it takes to the script;
// saves the page once the score sheet is up.
class HandPlayer {
 public:
  HandPlayer(Headless& screen, std::ostream& script, std::string png)
      : screen_(screen), script_(script), png_(std::move(png)) {}

  void start() {
    move(395, 189);
    click("left");
    screen_.call([this] { turn(); });
  }
  bool saved() const { return saved_; }

 private:
  static bool scoreSheetShown() {
    const Window* top = topWindow();
    return top != nullptr && top->x1 == 90 && top->y1 == 80 && top->x2 == 388 && top->y2 == 320;
  }

  void turn() {
    if (scoreSheetShown()) {
      saved_ = savePagePng(displayMemory().visualPage, png_);
      return;
    }
    GameState& state = currentGame();
    PlayerState& human = humanSeat(state);
    const CardChoice choice = chooseCard(state, human, computerControlledSeat(state));
    const SeatId seat = state.idOf(human);
    const Window& hand = *tableWindows().seat(seat).handArea;
    const int x = hand.x1 + 42;
    const int y = hand.y1 + 2 + 13 * (choice.position - 1) + 5;
    move(x, y);
    if (state.popOutOn) {
      move(x + (seat == SeatId::User ? 92 : -92), y);
    }
    click(choice.discard ? "right" : "left");
    screen_.call([this] { turn(); });
  }

  void move(int x, int y) {
    screen_.move(x, y);
    script_ << "move " << x << ' ' << y << '\n';
  }
  void click(std::string_view button) {
    const MouseButton mouseButton = button == "left" ? MouseButton::Left : MouseButton::Right;
    screen_.press(mouseButton).after(ClickMilliseconds).release(mouseButton);
    script_ << "click " << button << '\n';
  }

  Headless& screen_;
  std::ostream& script_;
  std::string png_;
  bool saved_ = false;
};

HeadlessRun runWithSeed(Headless& screen, std::string seed) {
  std::string program = "tolva";
  std::string seedOption = "--seed";
  std::string noSave = "--no-save";
  std::vector<char*> args = {program.data(), seedOption.data(), seed.data(), noSave.data()};
  return screen.run([&] { runTolva(static_cast<int>(args.size()), args.data()); });
}

int playHand(const std::string& seed, const std::string& scriptPath, const std::string& png) {
  std::ofstream script(scriptPath);
  if (!script) {
    std::fprintf(stderr, "replay: cannot write %s\n", scriptPath.c_str());
    return 1;
  }
  Headless screen;
  screen.onScriptEnd(ScriptEnd::Return);
  HandPlayer player(screen, script, png);
  player.start();
  const HeadlessRun run = runWithSeed(screen, seed);
  script.close();
  if (!run.scriptEnded || !player.saved() || !script) {
    std::fprintf(stderr,
                 "replay: the hand did not end on the score sheet, or %s or %s cannot be "
                 "written\n",
                 scriptPath.c_str(), png.c_str());
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace tolva

int main(int argc, char** argv) {
  using namespace tolva;
  if (argc == 5 && std::string_view(argv[1]) == "--play-hand") {
    return playHand(argv[2], argv[3], argv[4]);
  }
  if (argc != 4) {
    std::fprintf(stderr,
                 "usage: replay <seed> <script> <page.png>\n"
                 "       replay --play-hand <seed> <script> <page.png>\n");
    return 2;
  }
  std::ifstream script(argv[2]);
  if (!script) {
    std::fprintf(stderr, "replay: cannot read %s\n", argv[2]);
    return 1;
  }
  Headless screen;
  std::string bad;
  if (!readScript(script, screen, bad)) {
    std::fprintf(stderr, "replay: unknown step: %s\n", bad.c_str());
    return 2;
  }
  // The page is saved once the program waits after the last step, as the browser test reads it.
  screen.onScriptEnd(ScriptEnd::Return);
  const std::string png = argv[3];
  bool saved = false;
  screen.call([&] { saved = savePagePng(displayMemory().visualPage, png); });
  const HeadlessRun run = runWithSeed(screen, argv[1]);
  if (!run.scriptEnded || !saved) {
    std::fprintf(stderr,
                 "replay: the program ended before the script did, or %s cannot be written\n",
                 png.c_str());
    return 1;
  }
  return 0;
}

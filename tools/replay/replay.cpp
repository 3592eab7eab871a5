// Plays an input script against the real program on the headless backend and saves the page
// being shown: the reference the browser build's test compares its canvas with.
//   replay <seed> <script> <page.png>
//
// The script has one step per line, each applied once the program waits for input ('#' starts a
// comment):
//   move X Y             the mouse to picture pixel (X, Y)
//   press left|right     a mouse button down
//   release left|right   and up
//   click left|right     pressed, and released 50 ms later (for buttons that repeat while held)
//   keypad N [shift]     keypad key N (7 8 9 4 6 1 2 3) pressed and released
//   key C                the character C typed

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/program.h"
#include "platform/headless.h"
#include "screen/display_memory.h"
#include "screen/pointer.h"
#include "tools/png/png.h"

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
    } else {
      bad = line;
      return false;
    }
  }
  return true;
}

}  // namespace
}  // namespace tolva

int main(int argc, char** argv) {
  using namespace tolva;
  if (argc != 4) {
    std::fprintf(stderr, "usage: replay <seed> <script> <page.png>\n");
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
  std::string program = "tolva";
  std::string seedOption = "--seed";
  std::string seed = argv[1];
  std::vector<char*> args = {program.data(), seedOption.data(), seed.data()};
  const HeadlessRun run = screen.run([&] { runTolva(static_cast<int>(args.size()), args.data()); });
  if (!run.scriptEnded || !saved) {
    std::fprintf(stderr,
                 "replay: the program ended before the script did, or %s cannot be written\n",
                 png.c_str());
    return 1;
  }
  return 0;
}

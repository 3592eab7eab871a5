#pragma once
// What the end-to-end tests share: the real program run on the headless backend with a pointer
// script, and helpers that find the table's cards and play the human's turns by script.

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/rules.h"
#include "engine/scoring.h"
#include "engine/state.h"
#include "engine/turn.h"
#include "game/current_game.h"
#include "game/game_menus.h"
#include "game/program.h"
#include "game/table_screen.h"
#include "opponent/choose_card.h"
#include "platform/headless.h"
#include "screen/bitmap_font.h"
#include "screen/box_effects.h"
#include "screen/display_memory.h"
#include "screen/drawing.h"
#include "screen/graphics.h"
#include "screen/pointer.h"
#include "screen/text.h"
#include "ui/click_areas.h"
#include "ui/window_stack.h"

namespace tolva {

// The draw pile's label line inside its box, "CARDS REMAINING : 101" when dealt.
inline constexpr Rect DrawPileLabelLine = {539, 117, 633, 124};

inline int pixelAt(int x, int y) {
  return displayMemory().pixel(0, x, y);
}

// Whether the pixels of colour `colour` on the screen within `r` are exactly those of `text`
// drawn at (x, y) in `font` with horizontal justification `horiz`. Draws on page 1 to compare.
inline bool showsText(const Rect& r, int x, int y, int horiz, const BitmapFont& font,
                      std::string_view text, int colour) {
  selectDrawingPage(1);
  SetFillStyle(SolidFill, colour == 15 ? 0 : 15);
  Bar(r.x1, r.y1, r.x2, r.y2);
  SetTextJustify(horiz, TopText);
  selectFont(font);
  SetColor(colour);
  drawText(x, y, text);
  SetTextJustify(LeftText, TopText);
  selectDrawingPage(0);
  for (int py = r.y1; py <= r.y2; ++py) {
    for (int px = r.x1; px <= r.x2; ++px) {
      if ((displayMemory().pixel(0, px, py) == colour) !=
          (displayMemory().pixel(1, px, py) == colour)) {
        return false;
      }
    }
  }
  return true;
}

// The window `above` places above `w` in the stack, counting from 1.
inline Window* windowAbove(Window& w, int n) {
  Window* found = &w;
  for (int i = 0; i < n && found != nullptr; ++i) {
    found = found->above;
  }
  return found;
}

// The centre of the click area of `w` with the given id, on the screen.
inline void areaCentre(Window& w, int id, int& x, int& y) {
  for (ClickArea* a = w.areas.get(); a != nullptr; a = a->next.get()) {
    if (a->id == id) {
      x = w.x1 + (a->x1 + a->x2) / 2;
      y = w.y1 + (a->y1 + a->y2) / 2;
      return;
    }
  }
  ADD_FAILURE() << "no click area " << id;
}

// A seed whose first deal gives userSeat a hand that passes `wanted`.
inline std::uint32_t seedDealing(const std::function<bool(const GameState&)>& wanted) {
  for (std::uint32_t seed = 1;; ++seed) {
    GameState trial;
    trial.randomSeed = seed;
    trial.chooseCard = chooseCard;
    startNewGame(trial);
    if (wanted(trial)) {
      return seed;
    }
  }
}

// The middle of the strip of hand position k, where the card lies when it is not popped out.
inline void cardStrip(SeatId seat, int k, int& x, int& y) {
  const Window& hand = *tableWindows().seat(seat).handArea;
  x = hand.x1 + 42;
  y = hand.y1 + 2 + 13 * (k - 1) + 5;
}

// Whether the score sheet is the top window.
inline bool scoreSheetShown() {
  const Window* top = topWindow();
  return top != nullptr && top->x1 == 90 && top->y1 == 80 && top->x2 == 388 && top->y2 == 320;
}

// How a running demonstration is stopped: a key, or the left button held with the pointer at
// (x, y) and let go `holdMs` later.
struct AutoplayStop {
  bool holdButton = false;
  int x = 0;
  int y = 0;
  std::uint64_t holdMs = 0;
};

// Each test lists actions; an action runs once the program waits for input, adds the pointer
// steps it needs (reading the screen as it is then) and hands over to the next action when its
// steps are done. The script ends after the last action, and the program is left where it is.
class GameTest : public ::testing::Test {
 protected:
  GameTest() { screen.onScriptEnd(ScriptEnd::Return); }

  // Runs the program until the last action is done (or the program ends). Unless the test keeps
  // saved games (in an XDG_STATE_HOME of its own), the program reads and writes none.
  HeadlessRun runProgram(std::vector<std::string> arguments = {}) {
    arguments.insert(arguments.begin(), "tolva");
    if (!keepsSavedGames) {
      arguments.emplace_back("--no-save");
    }
    std::vector<char*> argv;
    argv.reserve(arguments.size());
    for (std::string& a : arguments) {
      argv.push_back(a.data());
    }
    screen.call([this] { nextAction(); });
    return screen.run([&] {
      if (beforeProgram) {
        beforeProgram();
      }
      exitStatus = runTolva(static_cast<int>(argv.size()), argv.data());
    });
  }

  // An action whose steps `steps` adds at once.
  void act(std::function<void()> steps) {
    actions_.emplace_back([this, steps = std::move(steps)] {
      steps();
      handOn();
    });
  }

  // Chooses the seed of the first deal, then clicks the title box's OK.
  void startGame(std::uint32_t seed) {
    act([this, seed] {
      currentGame().randomSeed = seed;
      screen.move(395, 189).press().release();
    });
  }

  // The human selects hand position k and clicks it with `button`; with the pop-out on, the
  // click goes to the card where it popped out.
  void clickCard(int k, MouseButton button) {
    act([this, k, button] { scriptClick(k, button); });
  }

  // The human plays the hand out as the computer player would, until the hand is over.
  void playHandOut() {
    actions_.emplace_back([this] { playOneCard(); });
  }

  // Rests on the title of menu `menu` until its pull-down opens, then clicks item `item`.
  void chooseMenuItem(int menu, int item) {
    actions_.emplace_back([this, menu, item] {
      int x = 0;
      int y = 0;
      areaCentre(baseWindow(), menu, x, y);
      screen.move(x, y);
      screen.call([this, item] {
        int ix = 0;
        int iy = 0;
        areaCentre(*topWindow(), item, ix, iy);
        screen.move(ix, iy).press().release();
        handOn();
      });
    });
  }

  // As above, and `pullDown` takes the rectangle of the pull-down the item was chosen from.
  void chooseMenuItem(int menu, int item, Rect& pullDown) {
    act([this, menu] {
      int x = 0;
      int y = 0;
      areaCentre(baseWindow(), menu, x, y);
      screen.move(x, y);
    });
    act([this, item, &pullDown] {
      const Window& menuBox = *topWindow();
      pullDown = {menuBox.x1, menuBox.y1, menuBox.x2, menuBox.y2};
      int x = 0;
      int y = 0;
      areaCentre(*topWindow(), item, x, y);
      screen.move(x, y).press().release();
    });
  }

  // Hands on once `condition` holds while the program waits for input.
  void waitFor(std::function<bool()> condition) {
    actions_.emplace_back([this, condition = std::move(condition)] { waitStep(condition); });
  }

  // Chooses "Autoplay" and answers its notice: OK (area 1) or CANCEL (area 2).
  void answerAutoplay(int button) {
    chooseMenuItem(OptionsMenu, AutoplayItem);
    act([this, button] {
      int x = 0;
      int y = 0;
      areaCentre(*topWindow(), button, x, y);
      screen.move(x, y).press().release();
    });
  }

  // Starts autoplay and lets the computer play both seats until `done` holds at a poll; then
  // `stop` ends the demonstration. While it runs, the program checks for a key between turns and
  // so looks idle to the script, which therefore waits for `done` before handing on.
  void autoplayUntil(std::function<bool()> done, AutoplayStop stop = {}) {
    answerAutoplay(1);
    actions_.emplace_back([this, done = std::move(done), stop] {
      screen.onScriptEnd(ScriptEnd::Continue);
      autoplayDone_ = done;
      screen.setPollHook([this, stop] { watchAutoplay(stop); });
    });
  }

  // Autoplay until `hands` hands are over; it stops in the pause after the last one, whose score
  // sheet stays up.
  void autoplayHands(int hands) { autoplayUntil(countingEdges(hands, scoreSheetShown)); }

  // Autoplay until `games` whole games are over; it stops in the pause after the last game's
  // final hand, whose score sheet shows the winner. A soak needs a longer time limit than the
  // default: screen.setTimeLimit.
  void autoplayGames(int games) {
    autoplayUntil(countingEdges(games, [] { return isGameOver(currentGame()); }));
  }

  // Inside an action: the steps of clickCard, added at once.
  void clickNow(int k, MouseButton button) { scriptClick(k, button); }

  Headless screen;
  int exitStatus = -1;
  bool keepsSavedGames = false;
  // Runs at once before the program starts, inside the run.
  std::function<void()> beforeProgram;

 private:
  void nextAction() {
    if (actions_.empty()) {
      return;
    }
    const std::function<void()> action = actions_.front();
    actions_.pop_front();
    action();
  }

  void handOn() {
    screen.call([this] { nextAction(); });
  }

  void scriptClick(int k, MouseButton button) {
    GameState& state = currentGame();
    const SeatId seat = state.idOf(humanSeat(state));
    int x = 0;
    int y = 0;
    cardStrip(seat, k, x, y);
    screen.move(x, y);
    if (state.popOutOn) {
      screen.move(x + (seat == SeatId::User ? 92 : -92), y);
    }
    // A held button repeats a refusal, so the release comes at a set time, not when idle.
    screen.press(button).after(1).release(button);
  }

  void playOneCard() {
    GameState& state = currentGame();
    PlayerState& human = humanSeat(state);
    if (!human.humanControlled) {
      nextAction();
      return;
    }
    const CardChoice choice = chooseCard(state, human, computerControlledSeat(state));
    scriptClick(choice.position, choice.discard ? MouseButton::Right : MouseButton::Left);
    screen.call([this] { playOneCard(); });
  }

  void waitStep(const std::function<bool()>& condition) {
    if (condition()) {
      nextAction();
    } else {
      screen.call([this, condition] { waitStep(condition); });
    }
  }

  // True once `condition` has become true `times` times, counted from its value at the first
  // call.
  static std::function<bool()> countingEdges(int times, std::function<bool()> condition) {
    return [times, condition = std::move(condition), count = 0,
            was = std::optional<bool>()]() mutable {
      const bool now = condition();
      if (was.has_value() && now && !*was) {
        ++count;
      }
      was = now;
      return count >= times;
    };
  }

  // The poll hook while autoplay runs: once `done` holds, the stop; once the handler has shown
  // the pointer again, the next action. The hook stays installed, so it only goes quiet.
  void watchAutoplay(const AutoplayStop& stop) {
    if (autoplayDone_) {
      if (autoplayDone_()) {
        autoplayDone_ = nullptr;
        autoplayStopping_ = true;
        if (stop.holdButton) {
          screen.at(0).move(stop.x, stop.y).at(0).press().after(stop.holdMs).release();
        } else {
          screen.at(0).key(' ');
        }
      }
    } else if (autoplayStopping_ && pointer().pointerVisible) {
      autoplayStopping_ = false;
      screen.onScriptEnd(ScriptEnd::Return);
      handOn();
    }
  }

  std::deque<std::function<void()>> actions_;
  std::function<bool()> autoplayDone_;
  bool autoplayStopping_ = false;
};

}  // namespace tolva

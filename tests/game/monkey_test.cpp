// The whole program under a seeded stream of random input: pointer moves and rests, clicks,
// holds and drags with either or both buttons, the keyboard mouse with and without Shift,
// letters, Backspace, Enter and function keys, the menus, the dialogs and the help book, over
// many hands. Quit, when the stream reaches it, ends a run and the program starts again.
//
// TOLVA_MONKEY_EVENTS sets the number of events (20,000 by default), TOLVA_MONKEY_SEED the
// seed. The long run: make monkey (500,000 events).

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "game/current_game.h"
#include "game/game_menus.h"
#include "game/program.h"
#include "game/table_screen.h"
#include "game_watch.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "screen/display_memory.h"
#include "screen/pointer.h"
#include "ui/click_areas.h"
#include "ui/window_stack.h"

namespace tolva {
namespace {

long long environmentNumber(const char* name, long long fallback) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::atoll(value) : fallback;
}

enum class Kind {
  Move,
  Rest,
  LeftClick,
  RightClick,
  LeftHold,
  RightDrag,
  BothButtons,
  HandCard,
  AreaClick,
  MenuItem,
  Keypad,
  Letter,
  Backspace,
  Enter,
  FunctionKey,
};

// How often each kind comes, in parts.
constexpr std::array<std::pair<Kind, int>, 15> KindWeights = {{
    {Kind::Move, 10},
    {Kind::Rest, 6},
    {Kind::LeftClick, 6},
    {Kind::RightClick, 3},
    {Kind::LeftHold, 3},
    {Kind::RightDrag, 4},
    {Kind::BothButtons, 2},
    {Kind::HandCard, 20},
    {Kind::AreaClick, 12},
    {Kind::MenuItem, 8},
    {Kind::Keypad, 10},
    {Kind::Letter, 4},
    {Kind::Backspace, 1},
    {Kind::Enter, 2},
    {Kind::FunctionKey, 2},
}};

constexpr std::array<std::uint8_t, 8> KeypadKeys = {KeypadHome,  KeypadUp,  KeypadPgUp, KeypadLeft,
                                                    KeypadRight, KeypadEnd, KeypadDown, KeypadPgDn};
constexpr int QuitItem = 6;

// The menu bar is the bottom window, except while the help book works on a stack of its own on
// the second page.
bool menuBarAtBottom() {
  const Window* bottom = topWindow();
  while (bottom != nullptr && bottom->below != nullptr) {
    bottom = bottom->below.get();
  }
  return bottom == &baseWindow() || displayMemory().visualPage == 1;
}

class Monkey {
 public:
  Monkey(Headless& screen, std::uint32_t seed, long long events)
      : screen_(screen), random_(seed), target_(events) {
    std::vector<double> weights;
    weights.reserve(KindWeights.size());
    for (const auto& [kind, weight] : KindWeights) {
      weights.push_back(weight);
    }
    kinds_ = std::discrete_distribution<int>(weights.begin(), weights.end());
  }

  GameWatch watch;
  long long events = 0;

  bool done() const { return events >= target_; }

  // On every poll: keep the watch in place, and once the previous event's steps are all taken,
  // check the program and add the next event.
  void onPoll() {
    if (currentGame().events != &watch) {
      // A new run: its deals follow from the stream's seed, not from the time of day.
      currentGame().randomSeed = static_cast<std::uint32_t>(random_());
      watch.attach(currentGame());
    }
    if (!screen_.scriptExhausted() || !started()) {
      return;
    }
    if (events > 0) {
      checkAfterEvent();
    }
    screen_.clearTones();
    if (done() || ::testing::Test::HasFailure()) {
      screen_.after(0).closeWindow();
      return;
    }
    ++events;
    addEvent(KindWeights[static_cast<std::size_t>(kinds_(random_))].first);
  }

 private:
  // The start-up has drawn the menu bar and the title box.
  static bool started() { return topWindow() != nullptr && topWindow() != &baseWindow(); }

  void checkAfterEvent() {
    if (!menuBarAtBottom()) {
      ADD_FAILURE() << "after event " << events << " the menu bar is not the bottom window";
    }
  }

  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  // A position in a list of `count` things.
  std::size_t anyIndex(std::size_t count) {
    return static_cast<std::size_t>(below(static_cast<int>(count)));
  }
  bool chance(int percent) { return below(100) < percent; }
  int anyX() { return below(ScreenWidth); }
  int anyY() { return below(ScreenHeight); }

  // Every step is timed: a program that delays between its polls never looks idle, and the
  // stream must reach it all the same. Before an event often no pause, sometimes a short one;
  // between the steps of one event a few milliseconds.
  Headless& gap() { return screen_.after(chance(50) ? 0 : static_cast<std::uint64_t>(below(300))); }
  Headless& soon() { return screen_.after(static_cast<std::uint64_t>(below(40))); }
  Headless& later(int upTo) { return screen_.after(static_cast<std::uint64_t>(below(upTo))); }

  MouseButton anyButton() { return chance(60) ? MouseButton::Left : MouseButton::Right; }

  void click(MouseButton button) {
    soon().press(button);
    later(150).release(button);
  }

  void addEvent(Kind kind) {
    switch (kind) {
      case Kind::Move:
        gap().move(anyX(), anyY());
        return;
      case Kind::Rest:
        screen_.after(50 + static_cast<std::uint64_t>(below(1500))).call([] {});
        return;
      case Kind::LeftClick:
        gap().move(anyX(), anyY());
        click(MouseButton::Left);
        return;
      case Kind::RightClick:
        gap().move(anyX(), anyY());
        click(MouseButton::Right);
        return;
      case Kind::LeftHold:
        gap().press();
        screen_.after(200 + static_cast<std::uint64_t>(below(1500))).release();
        return;
      case Kind::RightDrag:
        dragFrom(anyX(), anyY());
        return;
      case Kind::BothButtons:
        gap().press(MouseButton::Left);
        soon().press(MouseButton::Right);
        later(500).release(anyButton());
        later(300).release(MouseButton::Left);
        soon().release(MouseButton::Right);
        return;
      case Kind::HandCard:
        gap().call([this] { clickHandCard(); });
        return;
      case Kind::AreaClick:
        gap().call([this] { clickAnyArea(); });
        return;
      case Kind::MenuItem:
        gap().call([this] { chooseAnyMenuItem(); });
        return;
      case Kind::Keypad:
        pressKeypadKey();
        return;
      case Kind::Letter:
        gap().key(chance(10) ? '.' : static_cast<char>((chance(50) ? 'A' : 'a') + below(26)));
        return;
      case Kind::Backspace:
        gap().key('\b');
        return;
      case Kind::Enter:
        gap().key('\r');
        return;
      case Kind::FunctionKey:
        gap().extendedKey(chance(10) ? std::uint8_t{KeyF12}
                                     : static_cast<std::uint8_t>(KeyF1 + below(10)));
        return;
    }
  }

  void dragFrom(int x, int y) {
    gap().move(x, y);
    soon().press(MouseButton::Right);
    for (int n = below(6); n >= 0; --n) {
      x += below(161) - 80;
      y += below(121) - 60;
      later(80).move(x, y);
    }
    later(80).release(MouseButton::Right);
  }

  void pressKeypadKey() {
    const std::uint8_t key = KeypadKeys[static_cast<std::size_t>(below(KeypadKeys.size()))];
    const bool shift = chance(30);
    gap().keypadPress(key, shift);
    later(600).keypadRelease(key, shift);
  }

  // The human's card at a random hand position, clicked where it pops out, as a player would.
  void clickHandCard() {
    GameState& state = currentGame();
    if (!state.tableDealt || displayMemory().visualPage != 0) {
      return;
    }
    const PlayerState& human = humanSeat(state);
    const Window* hand = tableWindows().seat(state.idOf(human)).handArea;
    if (human.hand.empty() || hand == nullptr) {
      return;
    }
    const int k = 1 + below(human.hand.length());
    const int x = hand->x1 + 42;
    const int y = hand->y1 + 2 + 13 * (k - 1) + 5;
    soon().move(x, y);
    if (state.popOutOn) {
      later(100).move(x + (state.idOf(human) == SeatId::User ? 92 : -92), y);
    }
    click(chance(80) ? MouseButton::Left : MouseButton::Right);
  }

  // The middle of a random click area of a random window on the stack.
  void clickAnyArea() {
    std::vector<const Window*> windows;
    for (const Window* w = topWindow(); w != nullptr; w = w->below.get()) {
      if (w->areas != nullptr) {
        windows.push_back(w);
      }
    }
    if (windows.empty()) {
      return;
    }
    // The top window is the likeliest: a dialog's button, a pull-down's item, a help page's.
    const Window& w = *windows[chance(50) ? 0 : anyIndex(windows.size())];
    std::vector<const ClickArea*> areas;
    for (const ClickArea* a = w.areas.get(); a != nullptr; a = a->next.get()) {
      areas.push_back(a);
    }
    const ClickArea& a = *areas[anyIndex(areas.size())];
    soon().move(w.x1 + a.x1 + below(a.x2 - a.x1 + 1), w.y1 + a.y1 + below(a.y2 - a.y1 + 1));
    click(MouseButton::Left);
  }

  // Rests on a menu title, and once the pull-down is open clicks one of its items; Quit only
  // now and then, so that runs last for several hands.
  void chooseAnyMenuItem() {
    if (displayMemory().visualPage != 0) {
      return;
    }
    const int menu = 1 + below(4);
    int x = 0;
    int y = 0;
    for (const ClickArea* a = baseWindow().areas.get(); a != nullptr; a = a->next.get()) {
      if (a->id == menu) {
        x = baseWindow().x1 + (a->x1 + a->x2) / 2;
        y = baseWindow().y1 + (a->y1 + a->y2) / 2;
      }
    }
    soon().move(x, y);
    screen_.after(50 + static_cast<std::uint64_t>(below(400))).call([this, menu] {
      const Window* pullDown = topWindow();
      if (pullDown == nullptr || pullDown->owner != &baseWindow()) {
        return;
      }
      std::vector<const ClickArea*> items;
      for (const ClickArea* a = pullDown->areas.get(); a != nullptr; a = a->next.get()) {
        if (menu != GameMenu || a->id != QuitItem || chance(15)) {
          items.push_back(a);
        }
      }
      if (items.empty()) {
        return;
      }
      const ClickArea& item = *items[anyIndex(items.size())];
      soon().move(pullDown->x1 + (item.x1 + item.x2) / 2, pullDown->y1 + (item.y1 + item.y2) / 2);
      click(MouseButton::Left);
    });
  }

  Headless& screen_;
  std::mt19937 random_;
  std::discrete_distribution<int> kinds_;
  long long target_;
};

std::size_t median(std::vector<std::size_t> values) {
  std::nth_element(values.begin(), values.begin() + std::ssize(values) / 2, values.end());
  return values[values.size() / 2];
}

// The heap in use at a deal depends on what else is open then, and buffers keep the largest size
// they have needed so far, so it varies by some tens of kilobytes and creeps up early on towards a
// ceiling. What must not happen is a steady drift from hand to hand (a window image lost at each
// deal is 5 to 40 KB): after the first hands, the typical heap of the last third of the deals
// stays within a margin of that of the first third.
void expectFlatHeap(const std::vector<std::size_t>& heapAtDeal) {
  constexpr std::size_t WarmUpDeals = 20;
  constexpr std::size_t Margin = std::size_t{48} * 1024;
  if (heapAtDeal.size() < WarmUpDeals + 20) {
    ADD_FAILURE() << "too few deals to judge the heap: " << heapAtDeal.size();
    return;
  }
  const auto warm = heapAtDeal.begin() + WarmUpDeals;
  const auto third = (heapAtDeal.end() - warm) / 3;
  const std::size_t early = median({warm, warm + third});
  const std::size_t late = median({heapAtDeal.end() - third, heapAtDeal.end()});
  std::cout << "heap at a deal: " << early << " bytes early, " << late << " late\n";
  EXPECT_LE(late, early + Margin) << "the heap grew from hand to hand";
}

TEST(MonkeyTest, RandomInputNeverBreaksTheProgram) {
  const long long eventCount = environmentNumber("TOLVA_MONKEY_EVENTS", 20'000);
  const auto seed = static_cast<std::uint32_t>(environmentNumber("TOLVA_MONKEY_SEED", 1989));
  Headless screen;
  screen.setTimeLimit(std::numeric_limits<std::uint64_t>::max());
  Monkey monkey(screen, seed, eventCount);
  screen.setPollHook([&monkey] { monkey.onPoll(); });

  std::string name = "tolva";
  std::string noSave = "--no-save";
  std::array<char*, 2> argv = {name.data(), noSave.data()};
  long long runs = 0;
  while (!monkey.done() && !HasFailure()) {
    int status = -1;
    ::testing::internal::CaptureStdout();
    screen.run([&] { status = runTolva(2, argv.data()); });
    const std::string printed = ::testing::internal::GetCapturedStdout();
    ++runs;
    ASSERT_EQ(status, 0) << "run " << runs << " ended with \"" << printed << "\" after event "
                         << monkey.events;
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);  // ru_maxrss: the process's peak resident memory, in KB
  std::cout << "seed " << seed << ": " << monkey.events << " events, " << runs << " runs, "
            << monkey.watch.deals << " deals, " << monkey.watch.plays << " plays; peak memory "
            << std::fixed << std::setprecision(1) << static_cast<double>(usage.ru_maxrss) / 1024
            << " MB\n";
  expectFlatHeap(monkey.watch.heapAtDeal);
}

}  // namespace
}  // namespace tolva

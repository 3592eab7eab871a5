#pragma once
// The headless backend: the program's display memory with no window, a virtual clock, scripted
// pointer and key input and a log of speaker tones (tools/png/png.h dumps either page as a PNG).
// Tests run the real program on it.
//
// A test builds one (it attaches itself; destroying it detaches it), writes a script of timed
// steps, and runs the program's code:
//
//   Headless screen;
//   screen.move(120, 80).press().release()          // each once the program waits for input
//       .after(500).keypadPress(KeypadRight)         // half a second later
//       .at(2000).key('A').extendedKey(KeyF1);        // at virtual 2 s
//   screen.onScriptEnd(ScriptEnd::Quit);
//   const HeadlessRun result = screen.run([] { startScreenLayer(...); runGame(); });
//   EXPECT_EQ(result.status, 0);
//   screen.tones(); savePagePng(0, "table.png");
//
// Time: the clock starts at 0 and only moves when the program lets it: every Delay advances it at
// once (applying the timed steps that fall inside the delay, as a keyboard interrupt would), and
// every poll that finds nothing due advances it 1 ms, so polling loops progress.
//
// Timing of steps: each step is due according to the timing word written before it, or, with none,
// once the program is idle. The program is idle when it has polled twice in a row with neither a
// delay nor an applied step in between: it is waiting for input. A wait loop that delays between
// its polls never looks idle; script it with at() or after().
//
// Steps are applied in order, at polls (and inside delays for timed steps), before the poll's
// reading is taken, so the program sees a step in the very poll that applies it. The script is
// exhausted once every step is applied and the program is idle again; then onScriptEnd decides.
// A poll hook, called on every poll after the due steps, lets a test react to the program's state
// (and add steps).

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace tolva {

enum class MouseButton : std::uint16_t { Left = 1, Right = 2 };

// What happens when the script is exhausted.
enum class ScriptEnd {
  Continue,  // nothing: idle polls keep advancing the clock
  Quit,      // the program ends through its normal exit path (quitProgram, status 0)
  Return,    // run() stops the program where it is and returns to the test
};

// One speaker tone: frequency in hertz, start and length in virtual milliseconds.
struct Tone {
  int hertz = 0;
  std::uint64_t startMs = 0;
  std::uint64_t lengthMs = 0;
  friend bool operator==(const Tone&, const Tone&) = default;
};

// How a run ended: through the exit path (its status), because the script was exhausted under
// ScriptEnd::Return (scriptEnded), or, with neither, because the program's code returned.
struct HeadlessRun {
  std::optional<int> status;
  bool scriptEnded = false;
};

class Headless final : public PlatformBackend {
 public:
  Headless();
  ~Headless() override;
  Headless(const Headless&) = delete;
  Headless& operator=(const Headless&) = delete;

  // Timing of the next step.
  Headless& at(std::uint64_t milliseconds);     // at that virtual time (at once if it is past)
  Headless& after(std::uint64_t milliseconds);  // that long after the previous step (a rest)
  Headless& whenIdle();                         // once the program waits for input (the default)

  // Steps. Positions are picture pixels, 0..639 x 0..349, where readPointer will report them.
  Headless& move(int x, int y);
  Headless& press(MouseButton button = MouseButton::Left);
  Headless& release(MouseButton button = MouseButton::Left);
  // A keyboard-mouse key (KeypadCode of pointer.h), pressed or released, with Shift or not.
  Headless& keypadPress(std::uint8_t code, bool shift = false);
  Headless& keypadRelease(std::uint8_t code, bool shift = false);
  // A key for the key buffer: a character (letters, '\b' Backspace, '\r' Enter, ...) or an
  // extended key (F1.. of ExtendedKey).
  Headless& key(char character);
  Headless& extendedKey(std::uint8_t code);
  // The window's close button: the program ends as it does on the real window, through its
  // normal exit path (quitProgram, status 0), at whatever it was doing.
  Headless& closeWindow();
  // The close button at virtual time `milliseconds`, apart from the script: inside whatever delay
  // or poll reaches that time, whichever steps are still waiting.
  void closeWindowAt(std::uint64_t milliseconds) { closeAt_ = milliseconds; }
  // Any action of the test's own, run as a step.
  Headless& call(std::function<void()> action);

  void onScriptEnd(ScriptEnd end) { scriptEnd_ = end; }
  void setPollHook(std::function<void()> hook) { pollHook_ = std::move(hook); }
  // Without a mouse driver the pointer only moves through the keyboard mouse.
  void setMousePresent(bool present) { mousePresent_ = present; }
  // run() fails (throws std::runtime_error) when the virtual clock passes this; default 10 min.
  void setTimeLimit(std::uint64_t milliseconds) { timeLimit_ = milliseconds; }

  // Runs `program` until it ends through the exit path or, under ScriptEnd::Return, the script
  // is exhausted.
  HeadlessRun run(const std::function<void()>& program);

  bool scriptExhausted() const { return steps_.empty(); }
  // Every tone so far; a tone still sounding has the length it has reached.
  std::vector<Tone> tones() const;
  // Forgets the tones so far, and the memory they took, so a long run does not grow its log.
  void clearTones() { tones_ = std::vector<Tone>(); }
  // How often the program polled; a test can wait on it.
  std::uint64_t pollCount() const { return polls_; }

  // PlatformBackend.
  void sound(int hertz) override;
  void noSound() override;
  void delay(int milliseconds) override;
  std::uint64_t elapsedMilliseconds() override { return clock_; }
  bool mouseDriverPresent() override { return mousePresent_; }
  MouseReading mouseRead() override;
  void mouseSetPosition(int x, int y) override;
  void poll() override;
  void shutdown() override;

 private:
  enum class Timing { Idle, At, After };
  struct Step {
    Timing timing = Timing::Idle;
    std::uint64_t milliseconds = 0;
    std::function<void()> action;
  };

  Headless& addStep(std::function<void()> action);
  std::optional<std::uint64_t> headDueTime() const;
  bool applyDueSteps(std::uint64_t now, bool idle);
  void applyHead();
  void advanceClockTo(std::uint64_t time);
  void endOfScript();
  void closeIfDue();

  std::uint64_t clock_ = 0;
  std::uint64_t lastStepTime_ = 0;
  std::uint64_t polls_ = 0;
  int quietPolls_ = 0;
  Timing nextTiming_ = Timing::Idle;
  std::uint64_t nextMilliseconds_ = 0;
  std::deque<Step> steps_;
  ScriptEnd scriptEnd_ = ScriptEnd::Continue;
  std::function<void()> pollHook_;
  bool mousePresent_ = true;
  int mouseX_ = 320;
  int mouseY_ = 175;
  std::uint16_t buttons_ = 0;
  std::vector<Tone> tones_;
  bool sounding_ = false;
  bool running_ = false;
  std::uint64_t timeLimit_ = 600'000;
  std::optional<std::uint64_t> closeAt_;
};

}  // namespace tolva

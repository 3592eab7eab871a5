/*
 * Runs the program against a virtual clock and a queue of scripted steps. Each timing call sets
 * how the next step added is due, and addStep queues it and resets the timing to idle. Time passes
 * only in delay and poll: delay applies the timed steps that fall inside it, while poll applies
 * due steps, plus one idle step once the program looks idle, or else moves the clock on 1 ms. run
 * turns the ways a program can end into a HeadlessRun, and the time limit applies only while run
 * is active.
 */
#include "platform/headless.h"

#include <algorithm>
#include <stdexcept>

#include "platform/startup.h"
#include "screen/display_memory.h"

namespace tolva {

namespace {

// Thrown through the program's code when the script ends a run under ScriptEnd::Return.
struct ScriptEndedSignal {};

// Polls in a row with nothing between them that make the program idle.
constexpr int IdlePolls = 2;

}  // namespace

Headless::Headless() {
  // run() attaches again, so a run uses this backend even if another one was attached in between.
  attachPlatform(*this);
}

Headless::~Headless() {
  detachPlatform(*this);
}

Headless& Headless::at(std::uint64_t milliseconds) {
  nextTiming_ = Timing::At;
  nextMilliseconds_ = milliseconds;
  return *this;
}

Headless& Headless::after(std::uint64_t milliseconds) {
  nextTiming_ = Timing::After;
  nextMilliseconds_ = milliseconds;
  return *this;
}

Headless& Headless::whenIdle() {
  nextTiming_ = Timing::Idle;
  nextMilliseconds_ = 0;
  return *this;
}

Headless& Headless::addStep(std::function<void()> action) {
  steps_.push_back(Step{nextTiming_, nextMilliseconds_, std::move(action)});
  // Resets the timing, so a step written with no timing word is due when idle and does not inherit
  // the previous one: in after(500).key('a').key('b') only 'a' waits.
  whenIdle();
  return *this;
}

Headless& Headless::move(int x, int y) {
  return addStep([this, x, y] {
    // Clamped to the picture; mouseRead reports one less, so move(0, 0) reads as driver position
    // -1, -1.
    mouseX_ = std::clamp(x, 0, ScreenWidth - 1);
    mouseY_ = std::clamp(y, 0, ScreenHeight - 1);
  });
}

Headless& Headless::press(MouseButton button) {
  return addStep([this, button] { buttons_ |= static_cast<std::uint16_t>(button); });
}

Headless& Headless::release(MouseButton button) {
  return addStep([this, button] { buttons_ &= ~static_cast<std::uint16_t>(button); });
}

Headless& Headless::keypadPress(std::uint8_t code, bool shift) {
  // Bit 7 clear marks a press and set marks a release, whatever the code passed in.
  return addStep([code, shift] { deliverKeypadKey(code & 0x7F, shift); });
}

Headless& Headless::keypadRelease(std::uint8_t code, bool shift) {
  return addStep([code, shift] { deliverKeypadKey(code | 0x80, shift); });
}

Headless& Headless::key(char character) {
  return addStep([character] { deliverKey(character); });
}

Headless& Headless::extendedKey(std::uint8_t code) {
  return addStep([code] { deliverExtendedKey(code); });
}

Headless& Headless::closeWindow() {
  return addStep([] { quitProgram(""); });
}

Headless& Headless::call(std::function<void()> action) {
  return addStep(std::move(action));
}

HeadlessRun Headless::run(const std::function<void()>& program) {
  attachPlatform(*this);
  running_ = true;
  HeadlessRun result;
  try {
    program();
  } catch (const ProgramExit& end) {
    result.status = end.status;
  } catch (const MemoryExhausted&) {
    result.status = endAfterMemoryFailure();
  } catch (const ScriptEndedSignal&) {
    result.scriptEnded = true;
  } catch (...) {
    // Any other exception, the time-limit error among them, clears running_ before propagating, so
    // later clock moves outside a run never throw.
    running_ = false;
    throw;
  }
  running_ = false;
  return result;
}

std::vector<Tone> Headless::tones() const {
  // A copy, so giving the open tone its length so far leaves the log's own tone still sounding.
  std::vector<Tone> log = tones_;
  if (sounding_) {
    log.back().lengthMs = clock_ - log.back().startMs;
  }
  return log;
}

void Headless::sound(int hertz) {
  if (hertz <= 0) {
    noSound();
    return;
  }
  // Asking again for the frequency already sounding keeps one entry instead of splitting it in
  // two.
  if (sounding_ && tones_.back().hertz == hertz) {
    return;
  }
  noSound();
  tones_.push_back(Tone{hertz, clock_, 0});
  sounding_ = true;
}

void Headless::noSound() {
  if (sounding_) {
    tones_.back().lengthMs = clock_ - tones_.back().startMs;
    sounding_ = false;
  }
}

void Headless::delay(int milliseconds) {
  // A delay counts as activity, so the polls on either side of it never add up to idle.
  quietPolls_ = 0;
  const std::uint64_t target = clock_ + static_cast<std::uint64_t>(std::max(milliseconds, 0));
  // Re-reads the head after each step, because an After step is timed from the lastStepTime_ that
  // applyHead just set: two after(100) steps inside Delay(500) from 0 apply at 100 and 200. An
  // idle head stops the loop.
  for (auto due = headDueTime(); due && *due <= target; due = headDueTime()) {
    advanceClockTo(*due);
    applyHead();
  }
  // Steps due by the target are applied first, even ones later than the close; advanceClockTo
  // never moves the clock back.
  if (closeAt_ && *closeAt_ <= target) {
    advanceClockTo(*closeAt_);
    closeIfDue();
  }
  advanceClockTo(target);
}

MouseReading Headless::mouseRead() {
  // One less than the picture pixel; mouseSetPosition adds the one back.
  return MouseReading{buttons_, mouseX_ - 1, mouseY_ - 1};
}

void Headless::mouseSetPosition(int x, int y) {
  mouseX_ = std::clamp(x + 1, 0, ScreenWidth - 1);
  mouseY_ = std::clamp(y + 1, 0, ScreenHeight - 1);
}

void Headless::poll() {
  ++polls_;
  closeIfDue();
  // Counts this poll: with IdlePolls at 2, one quiet poll just before makes this one idle.
  const bool idle = quietPolls_ + 1 >= IdlePolls;
  if (applyDueSteps(clock_, idle)) {
    quietPolls_ = 0;
  } else {
    ++quietPolls_;
    // The 1 ms step lets a loop that waits on elapsedMilliseconds reach its time.
    advanceClockTo(clock_ + 1);
    // With an empty queue, the script ends only after two quiet polls follow the last step.
    if (steps_.empty() && quietPolls_ >= IdlePolls) {
      endOfScript();
    }
  }
  if (pollHook_) {
    pollHook_();
  }
}

void Headless::shutdown() {
  noSound();
  detachPlatform(*this);
}

// Idle steps have no due time; At is absolute, and After counts from when the previous step was
// applied (0 before any).
std::optional<std::uint64_t> Headless::headDueTime() const {
  if (steps_.empty()) {
    return std::nullopt;
  }
  const Step& head = steps_.front();
  switch (head.timing) {
    case Timing::At:
      return head.milliseconds;
    case Timing::After:
      return lastStepTime_ + head.milliseconds;
    case Timing::Idle:
      break;
  }
  return std::nullopt;
}

bool Headless::applyDueSteps(std::uint64_t now, bool idle) {
  bool applied = false;
  while (!steps_.empty()) {
    const auto due = headDueTime();
    // An idle step applies only if no step ran yet in this call, so two whenIdle steps need two
    // idle stretches; timed steps already due behind it still follow.
    const bool ready = due ? *due <= now : idle && !applied;
    if (!ready) {
      break;
    }
    applyHead();
    applied = true;
  }
  return applied;
}

void Headless::applyHead() {
  // Popped before the action runs, so an action that adds steps sees a queue without itself.
  const Step step = std::move(steps_.front());
  steps_.pop_front();
  lastStepTime_ = clock_;
  step.action();
}

void Headless::advanceClockTo(std::uint64_t time) {
  clock_ = std::max(clock_, time);
  // Only during run(); a test that drives the backend directly has no limit.
  if (running_ && clock_ > timeLimit_) {
    throw std::runtime_error("headless run passed its time limit of " + std::to_string(timeLimit_) +
                             " ms");
  }
}

void Headless::closeIfDue() {
  if (closeAt_ && *closeAt_ <= clock_) {
    // Cleared before quitting, so the close fires once.
    closeAt_.reset();
    quitProgram("");
  }
}

void Headless::endOfScript() {
  switch (scriptEnd_) {
    case ScriptEnd::Continue:
      return;
    case ScriptEnd::Quit:
      quitProgram("");
    case ScriptEnd::Return:
      // Outside run() nothing catches the signal, so the end passes without effect.
      if (running_) {
        throw ScriptEndedSignal{};
      }
      return;
  }
}

}  // namespace tolva

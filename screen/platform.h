#pragma once
// The narrow platform interface the program stands on: speaker and time, the key buffer, the
// mouse, and the poll that keeps the window alive. Two backends implement it: SDL2 (the default)
// and headless (tests: virtual clock, scripted input, tone log, PNG dumps).

#include <cstdint>

namespace tolva {

// Speaker and time.
void Sound(int hertz);
void NoSound();
void Delay(int milliseconds);
std::uint64_t elapsedMilliseconds();  // since the platform started

// Key buffer: KeyPressed tells whether a key waits; ReadKey takes it (an extended key reads as
// 0 first, then its code).
bool KeyPressed();
char ReadKey();

// The mouse as the pointer module sees it: 0-based position in 640 x 350, buttons bit 0 left,
// bit 1 right.
struct MouseReading {
  std::uint16_t buttons = 0;
  int x = 0;
  int y = 0;
};
bool mouseDriverPresent();
MouseReading mouseRead();
void mouseSetPosition(int x, int y);

// Pumps pending input, presents the visual page if it changed, and, when nothing happened since
// the previous poll, sleeps about a millisecond (on the headless backend: advances the clock).
// Every polling loop of the program goes through readPointer or KeyPressed, which call it.
void pollPlatform();

}  // namespace tolva

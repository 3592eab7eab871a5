#pragma once
// The autoplay demonstration: after a notice with OK and CANCEL, the computer plays both seats,
// hand after hand and game after game, until the user presses a key or holds a button down
// between two turns. Between hands the score sheet stays up for a pause of 20 ticks, which the
// user can also cut short to stop; then the demonstration presses the sheet's OK itself.

#include <cstdint>

#include "engine/state.h"

namespace tolva {

// The pause after a finished hand: a tick every 150 ms, 3 seconds in all, whatever the speed of
// the machine.
inline constexpr int PauseTicks = 20;
inline constexpr int PauseTickSpacingMs = 150;
// Each tick is a short beep on the speaker, sounded even with the sound switched off.
inline constexpr int PauseTickHz = 500;
inline constexpr int PauseTickMs = 10;

// Shows the notice until one of its buttons is clicked; true for OK.
bool confirmAutoplay();
// The computer plays the human's seat and its own in turn until a key waits or a button is held
// between turns or during the pause after a hand. The pointer stays hidden meanwhile.
void runDemonstration(GameState& state);

}  // namespace tolva

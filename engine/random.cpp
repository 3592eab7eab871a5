/*
 * Seeds the game's random state from the local clock, packing hour and minute into the low half
 * and second and hundredths into the high half.
 */
#include "engine/random.h"

#include <chrono>
#include <ctime>

#include "engine/state.h"

namespace tolva {

void seedRandom(GameState& state) {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  auto hundredths = static_cast<std::uint32_t>(
      duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000 / 10);
  auto low = static_cast<std::uint32_t>(local.tm_hour * 256 + local.tm_min);
  auto high = static_cast<std::uint32_t>(local.tm_sec) * 256u + hundredths;
  // At 14:05:30.25 the low half is 14 x 256 + 5 = 3589 and the high half is 30 x 256 + 25 = 7705.
  state.randomSeed = (high << 16) | low;
}

}  // namespace tolva

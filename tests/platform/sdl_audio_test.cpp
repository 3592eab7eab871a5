// The SDL backend's audio callback, which SDL's audio thread may call as soon as a device starts.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "platform/sdl_backend_private.h"

namespace tolva {
namespace {

// Before the speaker is there (or without one) the callback renders silence, not a crash.
TEST(SdlAudioTest, TheCallbackRendersSilenceWithoutASpeaker) {
  SdlBackend backend(WindowOptions{});
  std::array<float, 64> samples{};
  samples.fill(1.0F);
  SdlBackend::renderAudio(&backend, reinterpret_cast<Uint8*>(samples.data()),
                          static_cast<int>(sizeof samples));
  EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](float s) { return s == 0.0F; }));
}

}  // namespace
}  // namespace tolva

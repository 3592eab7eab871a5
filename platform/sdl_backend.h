#pragma once
// The SDL2 backend: one resizable window titled "Tolva Keruan" that shows the visual page in the
// EGA palette, sharp and aspect-correct; mouse and keys; the speaker as a square wave.

#include <memory>
#include <string>

#include "platform/platform.h"

namespace tolva {

struct SdlOptions {
  int scale = 0;            // whole window scale; 0: the largest size that fits the desktop
  bool fullscreen = false;  // start in borderless desktop fullscreen
  bool aspect = true;       // show 640 x 350 as 4:3 (pixels 48/35 as tall as wide)
  int volume = 100;         // speaker level 0-100; 100 is about -12 dBFS
};

// Opens the window (and the audio device, if there is one). On failure returns nothing and
// says why in `reason`.
std::unique_ptr<PlatformBackend> startSdlBackend(const SdlOptions& options, std::string& reason);

}  // namespace tolva

#pragma once
// The SDL2 backend: one resizable window titled "Tolva Keruan" that shows the visual page in the
// EGA palette, sharp and aspect-correct; mouse and keys; the speaker as a square wave.

#include <memory>
#include <string>

#include "platform/platform.h"
#include "platform/window_options.h"

namespace tolva {

// Opens the window (and the audio device, if there is one). On failure returns nothing and
// says why in `reason`.
std::unique_ptr<PlatformBackend> startSdlBackend(const WindowOptions& options, std::string& reason);

}  // namespace tolva

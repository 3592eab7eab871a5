#pragma once
// The browser backend: the visual page on the web page's canvas in the EGA palette, sharp and
// aspect-correct; mouse and keys from the page; the speaker on Web Audio. Delays and polls hand
// control back to the browser (the program is built with Asyncify), so the page stays alive and
// the idle program sleeps.

#include <memory>
#include <string>

#include "platform/platform.h"
#include "platform/window_options.h"

namespace tolva {

// Takes over the page's canvas; the options' aspect and volume apply (the page has its own size).
// Fails (saying why in `reason`) when the page has no canvas for it.
std::unique_ptr<PlatformBackend> startWebBackend(const WindowOptions& options, std::string& reason);

}  // namespace tolva

// The SDL2 backend's X display going away (the X server ended or the connection broke). Xlib
// then calls its I/O error handler and exits; an exit would run the backend's teardown on the
// dead connection, where SDL waits forever for a reply. So the handler ends the process itself,
// at once, with no SDL or X call: one line naming the display on standard error, the program's
// own (empty) line on standard output, and status 1.

#include <SDL.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/sdl_backend_private.h"

namespace tolva {

namespace {

// The display's name, kept while the connection lives: the handler may not ask Xlib for it.
char displayName[256] = "";

void writeAll(int descriptor, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(descriptor, text.data(), text.size());
    if (written <= 0) {
      return;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

extern "C" int displayLost(Display*) {
  writeAll(STDERR_FILENO, "tolva: lost the display ");
  writeAll(STDERR_FILENO, displayName);
  writeAll(STDERR_FILENO, "\n");
  writeAll(STDOUT_FILENO, "\n");
  _exit(1);
}

}  // namespace

void watchForLostDisplay() {
  if (std::string_view(SDL_GetCurrentVideoDriver()) != "x11") {
    return;
  }
  const char* name = std::getenv("DISPLAY");
  std::strncpy(displayName, name != nullptr ? name : ":0", sizeof displayName - 1);
  XSetIOErrorHandler(displayLost);
}

}  // namespace tolva

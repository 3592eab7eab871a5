// The SDL2 backend's X display going away (the X server ended or the connection broke). Xlib
// then calls its I/O error handler and exits; an exit would run the backend's teardown on the
// dead connection, where SDL waits forever for a reply. So the handler ends the process itself,
// at once, with no SDL or X call: one line naming the display on standard error, the program's
// own (empty) line on standard output, and status 1.
//
// Some of the X libraries below SDL (the OpenGL one among them) do not check for a broken
// connection and read through a missing reply instead. A crash while the server's end of the
// connection is closed is therefore the display's loss too, and ends the same way; any other
// crash stays the crash it is.

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/fault_causes.h"
#include "platform/sdl_backend_private.h"
#include "platform/startup.h"

namespace tolva {

namespace {

// The display's name, kept while the connection lives: the handler may not ask Xlib for it.
char displayName[256] = "";
// The connection's socket, once the window exists.
int connection = -1;

void writeAll(int descriptor, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(descriptor, text.data(), text.size());
    if (written <= 0) {
      return;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

[[noreturn]] void endForLostDisplay() {
  writeAll(STDERR_FILENO, "tolva: lost the display ");
  writeAll(STDERR_FILENO, displayName);
  writeAll(STDERR_FILENO, "\n");
  writeAll(STDOUT_FILENO, "\n");
  _exit(1);
}

bool connectionClosed() {
  pollfd socket{connection, POLLRDHUP, 0};
  return connection >= 0 && poll(&socket, 1, 0) == 1 &&
         (socket.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

// Xlib takes a reply it had no memory to read for a broken connection too; while the connection
// still stands, that is the memory failure.
extern "C" int displayLost(Display*) {
  if (!connectionClosed()) {
    endIfMemoryRanOut();
  }
  endForLostDisplay();
}

void endIfDisplayLost() {
  if (connectionClosed()) {
    endForLostDisplay();
  }
}

}  // namespace

void watchForLostDisplay() {
  const char* name = std::getenv("DISPLAY");
  std::strncpy(displayName, name != nullptr ? name : ":0", sizeof displayName - 1);
  XSetIOErrorHandler(displayLost);
}

void watchConnection(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return;
  }
  connection = ConnectionNumber(info.info.x11.display);
  addFaultCause(endIfDisplayLost);
}

}  // namespace tolva

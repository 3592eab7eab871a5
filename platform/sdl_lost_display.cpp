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

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/sdl_backend_private.h"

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

extern "C" int displayLost(Display*) {
  endForLostDisplay();
}

bool connectionClosed() {
  pollfd socket{connection, POLLRDHUP, 0};
  return connection >= 0 && poll(&socket, 1, 0) == 1 &&
         (socket.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

// Installed with SA_RESETHAND: returning lets the fault come again and end the process as
// crashes do.
extern "C" void crashed(int) {
  if (connectionClosed()) {
    endForLostDisplay();
  }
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

void watchConnection(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return;
  }
  connection = ConnectionNumber(info.info.x11.display);
  struct sigaction action {};
  action.sa_handler = crashed;
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGSEGV, SIGBUS}) {
    sigaction(signal, &action, nullptr);
  }
}

}  // namespace tolva

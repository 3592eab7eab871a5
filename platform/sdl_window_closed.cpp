// The SDL2 backend's window on an X display, destroyed from outside (a window manager's or a
// tool's close that does not ask first): that is the window closed, the program's normal end.
// Xlib reports every protocol error to one handler, whose default prints the error and exits
// the process behind the program's back; the program's handler ends nothing. Requests that
// still name the destroyed window fail harmlessly, and an error about the window itself tells
// that it is gone even before its notice comes.

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <csignal>

#include "platform/sdl_backend_private.h"

namespace tolva {

namespace {

// The window's X identifier, once it exists, and whether it has gone.
Window watchedWindow = 0;
volatile std::sig_atomic_t windowGone = 0;

extern "C" int protocolError(Display*, XErrorEvent* error) {
  if ((error->error_code == BadWindow || error->error_code == BadDrawable) && watchedWindow != 0 &&
      error->resourceid == watchedWindow) {
    windowGone = 1;
  }
  return 0;
}

}  // namespace

void watchForProtocolErrors() {
  XSetErrorHandler(protocolError);
}

void watchWindow(SDL_Window* window) {
  windowGone = 0;
  watchedWindow = 0;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return;
  }
  watchedWindow = info.info.x11.window;
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void noteSystemEvent(const SDL_SysWMmsg& message) {
  if (message.subsystem == SDL_SYSWM_X11 && message.msg.x11.event.type == DestroyNotify &&
      message.msg.x11.event.xdestroywindow.window == watchedWindow && watchedWindow != 0) {
    windowGone = 1;
  }
}

bool windowDestroyed() {
  return windowGone != 0;
}

}  // namespace tolva

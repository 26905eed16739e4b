// What the window display asks of the X server itself. Apart from the rest of the window code
// because the X headers take names (Screen, Window) that the program uses for its own.
#include "host/posix/x11.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xproto.h>
#include <unistd.h>

#include <cstdio>

namespace {

XErrorHandler previousHandler = nullptr;

// SDL ends its wait for events by sending an event to the window over a second connection; one
// sent just as the window closes can reach the server after the window is gone, and Xlib's own
// answer to the error that follows is to end the program, from inside SDL_Quit.
int OnError(Display* display, XErrorEvent* error) {
  if (error->request_code == X_SendEvent && error->error_code == BadWindow) return 0;
  return previousHandler != nullptr ? previousHandler(display, error) : 0;
}

// The display is gone (the X server ended, the session closed). Xlib would end the program with
// exit(), whose clean-up closes the window through the dead connection and waits for ever; there
// is nothing left to close, and every file the program writes is whole at any moment.
int OnConnectionLost(Display*) {
  std::fflush(stdout);
  _exit(255);
}

}  // namespace

// SDL records a size as soon as it asks for one, and under an X server without a window manager
// nobody carries out a full-screen request: the window stays as it was while SDL reports the
// desktop's size. The X server knows the truth.
void RealWindowSize(SDL_Window* window, int& width, int& height) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  ::Window root = 0;
  int x = 0, y = 0;
  unsigned realWidth = 0, realHeight = 0, border = 0, depth = 0;
  if (XGetGeometry(info.info.x11.display, info.info.x11.window, &root, &x, &y, &realWidth,
                   &realHeight, &border, &depth) != 0) {
    width = static_cast<int>(realWidth);
    height = static_cast<int>(realHeight);
  }
}

void HandleXErrors() {
  if (previousHandler == nullptr) previousHandler = XSetErrorHandler(OnError);
  XSetIOErrorHandler(OnConnectionLost);
}

#else

void RealWindowSize(SDL_Window*, int&, int&) {}
void HandleXErrors() {}

#endif

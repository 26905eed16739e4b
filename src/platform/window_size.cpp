// The window's real size, asked of the X server. Apart from the rest of the window code because
// the X headers take names (Screen, Window) that the program uses for its own.
#include <SDL_syswm.h>

#include "platform/window_size.h"

// SDL records a size as soon as it asks for one, and under an X server without a window manager
// nobody carries out a full-screen request: the window stays as it was while SDL reports the
// desktop's size. The X server knows the truth.
void RealWindowSize(SDL_Window* window, int& width, int& height) {
#if defined(SDL_VIDEO_DRIVER_X11)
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
#else
  (void)window, (void)width, (void)height;
#endif
}

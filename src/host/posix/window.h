// The window's picture: the screen shown in an SDL window. Platform-internal, for the window
// display and its benchmark.
#pragma once

#include <SDL.h>

#include <optional>

#include "console/graph.h"

// Where the screen stands in the window: its top left corner and its size, the screen's at a
// whole zoom or between two.
struct WindowPicture {
  int x = 0, y = 0, width = kScreenWidth, height = kScreenHeight;
};

// Shows the screen in the window, laid out for the size the window really has at this moment:
// as large as fits in the screen's shape, centred, black around it. At a whole zoom each screen
// pixel is a square; between two, the screen is zoomed pixel by pixel by the next whole zoom and
// scaled smoothly down, so that it stays sharp. Returns where it stands, or nothing when the
// window could not be drawn into.
std::optional<WindowPicture> ShowInWindow(SDL_Window* window, const ScreenPixels& screen);

// Gives the window the icon set with SetWindowIcon (host/posix/window_icon.h), if any.
void ShowWindowIcon(SDL_Window* window);

// The window's picture: the screen shown in an SDL window. Platform-internal, for the window
// display and its benchmark.
#pragma once

#include <SDL.h>

#include "platform/graph.h"

// Shows the screen in the window, laid out for the size the window really has at this moment:
// the largest whole zoom that fits, centred, black around it.
void ShowInWindow(SDL_Window* window, const ScreenPixels& screen);

// Gives the window the icon set with SetWindowIcon (platform/window_icon.h), if any.
void ShowWindowIcon(SDL_Window* window);

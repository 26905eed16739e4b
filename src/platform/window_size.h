// The window's real size. Platform-internal, for the window display.
#pragma once

#include <SDL.h>

// Sets width and height to the size the window really has on the screen, where the system can
// tell it apart from the size SDL last asked for; leaves them as they are otherwise.
void RealWindowSize(SDL_Window* window, int& width, int& height);

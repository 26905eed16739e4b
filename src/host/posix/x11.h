// What the window display asks of the X server itself, where SDL does not know or does not
// cover it. Platform-internal; both do nothing under another video driver.
#pragma once

#include <SDL.h>

// Sets width and height to the size the window really has on the screen, where the system can
// tell it apart from the size SDL last asked for; leaves them as they are otherwise.
void RealWindowSize(SDL_Window* window, int& width, int& height);

// How the program meets X errors: the one harmless error that closing the window can raise is
// passed over, and when the connection to the display is lost the program ends at once with 255,
// as when its window is closed. Called before SDL opens its connections.
void HandleXErrors();

// The frame of every screen and the status panel of the game.
#pragma once

#include <cstdint>

void DrawFrame();
void DrawPegCount(std::uint8_t count);
void DrawElapsedTime();

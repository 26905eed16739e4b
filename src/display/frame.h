// The frame of every screen and the status panel of the game.
#pragma once

#include <cstdint>

// The frame, with the practice banner in practice mode.
void DrawFrame(bool practiceMode);
// The game's panel, framed, with the count of pegs left.
void DrawPegCount(std::uint8_t count, bool practiceMode);
// The seconds figure of the game's clock, which the game reads at each redraw.
void DrawElapsedTime(std::int32_t seconds);
// The coach's finish in yellow in place of the peg count, until DrawPegCount puts the count back.
void DrawFinishCount(std::uint8_t count);

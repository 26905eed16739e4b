// One whole game, from the set-up of the board to the hand-off of the result.
#pragma once

#include <cstdint>

extern std::uint8_t CursorRow, CursorCol;
extern bool undoAllowed;

void PlayGame();

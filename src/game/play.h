// One whole game, from the set-up of the board to the hand-off of the result.
#pragma once

#include <cstdint>

extern std::uint8_t CursorRow, CursorCol;
extern bool undoAllowed;

void PlayGame();

// Where a finished game hands its pegs left and seconds: RecordResult. Only the game's tests put
// an observer here, since recording a result goes on to the hiscore file, the name entry and the
// table screen, none of which a test of the game should depend on.
extern void (*ResultRecorder)(std::uint8_t pegs, std::int32_t seconds);

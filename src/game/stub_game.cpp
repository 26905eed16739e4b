// TEMPORARY stand-ins until the game and board drawing land.
#include "display/board_view.h"
#include "display/frame.h"
#include "game/board.h"
#include "game/clock.h"
#include "game/history.h"
#include "game/play.h"
void DrawFrame() {}
void DrawPegCount(std::uint8_t) {}
void DrawElapsedTime() {}
void StartClock() {}
std::int32_t ElapsedSeconds() { return 0; }
void PlayGame() {}

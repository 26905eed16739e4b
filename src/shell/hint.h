// The coach of practice mode (F1): the jump that keeps the best finish within reach, shown on the
// board until the next key.
#pragma once

#include <cstdint>

#include "game/game.h"

// Whether a key read in a game, after the one before it, asks for the hint.
bool IsHintKey(const Game& game, std::uint8_t previous, std::uint8_t key);
// Rings on the peg to move and on the hole it lands in; once the board's best finish is out of
// reach, the finish still reachable in place of the peg count. Needs a jump to be left.
void ShowHint(Game& game);
// The rings of a hint (and the finish, when it is out of reach) drawn again, as on a kept game.
void DrawShownHint(const BestFinish& hint);
// Takes a shown hint off the screen; nothing when none is shown.
void TakeHintAway(Game& game);

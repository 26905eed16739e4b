// One whole game, from the set-up of the board to its result.
#pragma once

#include <cstdint>
#include <optional>

#include "game/game.h"

// What a finished game leaves for the hiscore table.
struct GameResult {
  std::uint8_t pegs;     // the pegs left
  std::int32_t seconds;  // taken before the final key wait
};

// Plays one game in `game`, set up afresh from the start position with its practiceMode as
// given, and returns after the key that follows its end; the caller records the result.
GameResult PlayGame(Game& game);

// The game in progress that the page kept at its last load (web build), when it was one of this
// mode; none on the desktop.
std::optional<Game> GameKeptByThePage(bool practiceMode);
// Plays a kept game on from where it stood, drawn as it was, and returns as PlayGame does.
GameResult GoOnWithGame(Game& game);

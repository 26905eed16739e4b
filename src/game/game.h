// The value of one game: the board, the cursor, the undo store and the undo rule, the clock and
// the coach's hint on the screen. The main loop (PlayMainMenu) makes one for each game, PlayGame
// sets it up and changes it, and the drawing takes what it draws read-only.
// As bytes it is kept by the page between two loads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/board.h"
#include "game/clock.h"
#include "game/history.h"
#include "game/solver.h"

struct Game {
  BoardCells Board{};
  std::uint8_t PegsLeft = 0;
  std::uint8_t CursorRow = 0, CursorCol = 0;
  MoveHistoryStore MoveHistory;
  // Cleared by an undo, set again when a selection ends; practice mode takes back every jump.
  bool undoAllowed = false;
  bool practiceMode = false;
  bool selecting = false;  // the peg under the cursor is selected and waits for its direction
  TimeOfDay GameClock{};
  std::optional<BestFinish> shownHint;  // the coach's rings on the board until the next key
};

// In a normal game two undos in a row are refused until a selection has ended; in practice mode
// every jump can be taken back. The start position itself is never undone.
inline bool MayUndo(const Game& game) {
  return (game.undoAllowed || game.practiceMode) && game.PegsLeft < kStartPegs;
}

// The game as bytes, with the seconds it has run so far.
std::string KeptGameBytes(const Game& game, std::int32_t seconds);
// The game that the bytes hold, its clock going on from their seconds and `secondsMore`; none
// for bytes that hold no game that goes on (another layout, a count that is not its board's, no
// jump left, an undo store that does not lead back to the start).
std::optional<Game> GameFromKeptBytes(std::string_view bytes, std::int32_t secondsMore);

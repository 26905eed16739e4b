// One whole game: the set-up, the key loop with cursor, selection, jump and undo, and the end.
#include "shell/play.h"

#include "display/board_view.h"
#include "display/frame.h"
#include "shell/hint.h"
#include "platform/graph.h"
#include "platform/keyboard.h"
#include "settings/settings.h"

namespace {
void SetUpGame(Game& game) {
  game.undoAllowed = true;
  InitBoard(game.Board);
  game.PegsLeft = kStartPegs;
  game.shownHint.reset();
  ClearViewport();
  DrawBoardGrid();
  DrawAllPegs(game.Board);
  game.CursorRow = 4;
  game.CursorCol = 4;
  DrawPegCount(game.PegsLeft, game.practiceMode);
  EmptyHistory(game.MoveHistory);
  PushHistory(game.MoveHistory, game.Board, game.CursorRow, game.CursorCol);
  // The time runs from here, with the board already on the screen.
  game.GameClock = StartClock();
}

void Undo(Game& game) {
  SetColor(kBlack);
  Circle(HoleCenter[game.CursorRow][game.CursorCol].x, HoleCenter[game.CursorRow][game.CursorCol].y,
         16);
  // The board as it was before the last jump, and the cursor on the hole that jump started from.
  PopHistory(game.MoveHistory, game.Board, game.CursorRow, game.CursorCol);
  ++game.PegsLeft;
  DrawAllPegs(game.Board);
  DrawPegCount(game.PegsLeft, game.practiceMode);
  DrawElapsedTime(ElapsedSeconds(game.GameClock));
  DrawCursor(game.Board, game.CursorRow, game.CursorCol);
  game.undoAllowed = false;
}

void MoveCursor(Game& game, std::uint8_t key) {
  // A key bound to several directions takes all their steps, in direction order; only where
  // they end counts, even if a step on the way is off the board. A key bound to none leaves the
  // cursor where it is, but its hole is still redrawn.
  std::uint8_t row = game.CursorRow, column = game.CursorCol;
  for (std::uint8_t d = 1; d <= 6; ++d) {
    if (DirectionKeys[d] == key) StepInDirection(row, column, d);
  }
  if (!IsOnBoard(row, column)) return;
  EraseHole(game.CursorRow, game.CursorCol);
  if (game.Board[game.CursorRow][game.CursorCol]) DrawPeg(game.CursorRow, game.CursorCol);
  game.CursorRow = row;
  game.CursorCol = column;
}

// Waits until Enter cancels the selection (returns 0) or a direction key names a legal jump
// (returns the direction). Every other key, Esc and Backspace included, is passed over.
std::uint8_t WaitForDirection(const Game& game) {
  for (;;) {
    DrawElapsedTime(ElapsedSeconds(game.GameClock));
    const std::uint8_t key = ReadKey();
    if (key == kEnter) return 0;
    // A key bound to several directions chooses the highest-numbered of them.
    std::uint8_t chosen = 0;
    for (std::uint8_t d = 1; d <= 6; ++d) {
      if (DirectionKeys[d] == key) chosen = d;
    }
    if (chosen != 0 && CanJump(game.Board, game.CursorRow, game.CursorCol, chosen)) return chosen;
  }
}

void Jump(Game& game, std::uint8_t direction) {
  PushHistory(game.MoveHistory, game.Board, game.CursorRow, game.CursorCol);
  std::uint8_t overRow = game.CursorRow, overColumn = game.CursorCol;
  StepInDirection(overRow, overColumn, direction);
  EraseHole(game.CursorRow, game.CursorCol);
  EraseHole(overRow, overColumn);
  MakeJump(game.Board, game.CursorRow, game.CursorCol, direction);
  StepToLanding(game.CursorRow, game.CursorCol, direction);
  DrawPeg(game.CursorRow, game.CursorCol);
  --game.PegsLeft;
  DrawPegCount(game.PegsLeft, game.practiceMode);
}

void SelectPeg(Game& game) {
  DrawSelection(game.CursorRow, game.CursorCol);
  const std::uint8_t direction = WaitForDirection(game);
  // A cancel allows the next undo as well as a jump does.
  game.undoAllowed = true;
  if (direction == 0) {
    // The same radius as the selection ring, so it covers it.
    DrawCursor(game.Board, game.CursorRow, game.CursorCol);
  } else {
    Jump(game, direction);
  }
}
}  // namespace

GameResult PlayGame(Game& game) {
  SetUpGame(game);
  std::uint8_t previous = kEnter;  // the key of the last pass; F1 is two
  for (;;) {
    DrawElapsedTime(ElapsedSeconds(game.GameClock));
    DrawCursor(game.Board, game.CursorRow, game.CursorCol);
    const std::uint8_t key = ReadKey();
    TakeHintAway(game);
    const bool hint = IsHintKey(game, previous, key);
    previous = key;
    // A game only goes on while a jump is left, so there is always one to show.
    if (hint) {
      ShowHint(game);
      continue;
    }
    if (key == kBackspace && MayUndo(game)) Undo(game);
    // Every key goes on to move the cursor, Backspace after an undo included.
    MoveCursor(game, key);
    if (key == kEnter && game.Board[game.CursorRow][game.CursorCol]) SelectPeg(game);
    if (key == kEsc || NoMoveLeft(game.Board)) break;
  }
  // The time is taken before the last key wait: the player's pause over the final board does not
  // count, and the time figure is not redrawn while the board stays on the screen.
  const std::int32_t seconds = ElapsedSeconds(game.GameClock);
  ReadKey();
  return {game.PegsLeft, seconds};
}

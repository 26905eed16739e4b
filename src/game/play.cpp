// One whole game: the set-up, the key loop with cursor, selection, jump and undo, and the end.
#include "game/play.h"

#include "display/board_view.h"
#include "display/frame.h"
#include "game/board.h"
#include "game/clock.h"
#include "game/history.h"
#include "game/hint.h"
#include "platform/graph.h"
#include "platform/keyboard.h"
#include "settings/settings.h"
#include "settings/practice.h"

std::uint8_t CursorRow, CursorCol;
bool undoAllowed;

namespace {
void SetUpGame() {
  undoAllowed = true;
  InitBoard();
  ComputeHoleCenters();
  ClearViewport();
  DrawBoardGrid();
  DrawAllPegs();
  CursorRow = 4;
  CursorCol = 4;
  DrawPegCount(PegsLeft);
  EmptyHistory();
  PushHistory(CursorRow, CursorCol);
  // The time runs from here, with the board already on the screen.
  StartClock();
}

void Undo() {
  SetColor(kBlack);
  Circle(HoleCenter[CursorRow][CursorCol].x, HoleCenter[CursorRow][CursorCol].y, 16);
  // The board as it was before the last jump, and the cursor on the hole that jump started from.
  PopHistory(CursorRow, CursorCol);
  ++PegsLeft;
  DrawAllPegs();
  DrawPegCount(PegsLeft);
  DrawElapsedTime(ElapsedSeconds());
  DrawCursor(CursorRow, CursorCol);
  undoAllowed = false;
}

void MoveCursor(std::uint8_t key) {
  // A key bound to several directions takes all their steps, in direction order; only where
  // they end counts, even if a step on the way is off the board. A key bound to none leaves the
  // cursor where it is, but its hole is still redrawn.
  std::uint8_t row = CursorRow, column = CursorCol;
  for (std::uint8_t d = 1; d <= 6; ++d) {
    if (DirectionKeys[d] == key) StepInDirection(row, column, d);
  }
  if (!IsOnBoard(row, column)) return;
  EraseHole(CursorRow, CursorCol);
  if (Board[CursorRow][CursorCol]) DrawPeg(CursorRow, CursorCol);
  CursorRow = row;
  CursorCol = column;
}

// Waits until Enter cancels the selection (returns 0) or a direction key names a legal jump
// (returns the direction). Every other key, Esc and Backspace included, is passed over.
std::uint8_t WaitForDirection() {
  for (;;) {
    DrawElapsedTime(ElapsedSeconds());
    const std::uint8_t key = ReadKey();
    if (key == kEnter) return 0;
    // A key bound to several directions chooses the highest-numbered of them.
    std::uint8_t chosen = 0;
    for (std::uint8_t d = 1; d <= 6; ++d) {
      if (DirectionKeys[d] == key) chosen = d;
    }
    if (chosen != 0 && CanJump(CursorRow, CursorCol, chosen)) return chosen;
  }
}

void Jump(std::uint8_t direction) {
  PushHistory(CursorRow, CursorCol);
  std::uint8_t overRow = CursorRow, overColumn = CursorCol;
  StepInDirection(overRow, overColumn, direction);
  EraseHole(CursorRow, CursorCol);
  EraseHole(overRow, overColumn);
  MakeJump(Board, CursorRow, CursorCol, direction);
  StepToLanding(CursorRow, CursorCol, direction);
  DrawPeg(CursorRow, CursorCol);
  --PegsLeft;
  DrawPegCount(PegsLeft);
}

void SelectPeg() {
  DrawSelection(CursorRow, CursorCol);
  const std::uint8_t direction = WaitForDirection();
  // A cancel allows the next undo as well as a jump does.
  undoAllowed = true;
  if (direction == 0) {
    DrawCursor(CursorRow, CursorCol);  // the same radius as the selection ring, so it covers it
  } else {
    Jump(direction);
  }
}
}  // namespace

GameResult PlayGame() {
  SetUpGame();
  std::uint8_t previous = kEnter;  // the key of the last pass; F1 is two
  for (;;) {
    DrawElapsedTime(ElapsedSeconds());
    DrawCursor(CursorRow, CursorCol);
    const std::uint8_t key = ReadKey();
    TakeHintAway();
    const bool hint = IsHintKey(previous, key);
    previous = key;
    // A game only goes on while a jump is left, so there is always one to show.
    if (hint) {
      ShowHint();
      continue;
    }
    // In a normal game two undos in a row are refused until a selection has ended; in practice
    // mode every jump can be taken back. The start position itself is never undone.
    if (key == kBackspace && (undoAllowed || practiceMode) && PegsLeft < 36) Undo();
    // Every key goes on to move the cursor, Backspace after an undo included.
    MoveCursor(key);
    if (key == kEnter && Board[CursorRow][CursorCol]) SelectPeg();
    if (key == kEsc || NoMoveLeft()) break;
  }
  // The time is taken before the last key wait: the player's pause over the final board does not
  // count, and the time figure is not redrawn while the board stays on the screen.
  const std::int32_t seconds = ElapsedSeconds();
  ReadKey();
  return {PegsLeft, seconds};
}

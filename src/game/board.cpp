// The hexagonal board of 37 holes: the start position, the neighbour of a hole in each
// direction, and the tests for a legal jump and for the end of the game.
#include "game/board.h"

void InitBoard(BoardCells& board) {
  for (auto& row : board) row.fill(false);
  for (int r = 1; r <= 7; ++r) {
    for (int c = 1; c <= RowLength[r]; ++c) board[r][c] = true;
  }
  board[4][4] = false;
}

void StepInDirection(std::uint8_t& row, std::uint8_t& column, std::uint8_t direction) {
  // Every row is centred, so whether a diagonal step changes the column depends on whether the
  // next row is longer or shorter: on the row before the step, above, on or below row 4. Row 0
  // counts as above, every row from 5 to 255 as below. Positions wrap modulo 256 on purpose: a
  // step off the board gives a position that IsOnBoard turns down.
  const bool below = row > 4;
  const bool above = row < 4;
  switch (direction) {
    case kUpLeft:
      --row;
      if (!below) --column;
      break;
    case kUpRight:
      --row;
      if (below) ++column;
      break;
    case kRight:
      ++column;
      break;
    case kDownRight:
      ++row;
      if (above) ++column;
      break;
    case kDownLeft:
      ++row;
      if (!above) --column;
      break;
    case kLeft:
      --column;
      break;
    default:
      break;
  }
}

void StepToLanding(std::uint8_t& row, std::uint8_t& column, std::uint8_t direction) {
  StepInDirection(row, column, direction);
  StepInDirection(row, column, direction);
}

bool IsOnBoard(std::uint8_t row, std::uint8_t column) {
  // The row is tested first, so RowLength is never read outside rows 1 to 7.
  return row >= 1 && row <= 7 && column >= 1 && column <= RowLength[row];
}

bool CanJump(const BoardCells& board, std::uint8_t row, std::uint8_t column,
             std::uint8_t direction) {
  StepInDirection(row, column, direction);
  if (!IsOnBoard(row, column) || !board[row][column]) return false;
  StepInDirection(row, column, direction);
  return IsOnBoard(row, column) && !board[row][column];
}

void MakeJump(BoardCells& board, std::uint8_t row, std::uint8_t column, std::uint8_t direction) {
  board[row][column] = false;
  StepInDirection(row, column, direction);
  board[row][column] = false;
  StepInDirection(row, column, direction);
  board[row][column] = true;
}

bool NoMoveLeft(const BoardCells& board) {
  for (std::uint8_t r = 1; r <= 7; ++r) {
    for (std::uint8_t c = 1; c <= RowLength[r]; ++c) {
      if (!board[r][c]) continue;
      for (std::uint8_t d = 1; d <= 6; ++d) {
        if (CanJump(board, r, c, d)) return false;
      }
    }
  }
  return true;
}

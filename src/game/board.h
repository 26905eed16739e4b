// The hexagonal board of 37 holes and its move rules.
#pragma once

#include <array>
#include <cstdint>

// Board[row][column], rows and columns 1 to 7 (index 0 unused); true where a peg stands. Column 1
// is the leftmost hole of every row; cells beyond a row's length are no holes and stay false.
using BoardCells = std::array<std::array<bool, 8>, 8>;
// Holes per row, rows 1 to 7 (index 0 unused).
constexpr std::array<std::uint8_t, 8> RowLength = {0, 4, 5, 6, 7, 6, 5, 4};
// The pegs of the start position: every hole but the centre.
constexpr std::uint8_t kStartPegs = 36;

// Directions of a move.
enum Direction : std::uint8_t {
  kUpLeft = 1, kUpRight = 2, kRight = 3, kDownRight = 4, kDownLeft = 5, kLeft = 6
};

// Sets the board to the start position: a peg in every hole but the centre, nothing elsewhere.
void InitBoard(BoardCells& board);
// Positions are unsigned 8-bit and wrap: left of column 1 is column 0, up from row 0 is row 255.
void StepInDirection(std::uint8_t& row, std::uint8_t& column, std::uint8_t direction);
// Two steps on: from the hole a jump starts in to the hole it lands in.
void StepToLanding(std::uint8_t& row, std::uint8_t& column, std::uint8_t direction);
bool IsOnBoard(std::uint8_t row, std::uint8_t column);
bool CanJump(const BoardCells& board, std::uint8_t row, std::uint8_t column,
             std::uint8_t direction);
// Makes a jump on a board: the peg leaves its hole, the peg it jumps over is taken off, and it
// stands in the landing hole. Only for a jump that CanJump allows; nothing is checked here.
void MakeJump(BoardCells& board, std::uint8_t row, std::uint8_t column, std::uint8_t direction);
bool NoMoveLeft(const BoardCells& board);

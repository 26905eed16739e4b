// Drawing the board: hole positions, connectors, pegs, cursor, selection and hint rings. The
// board is only read here.
#pragma once

#include <array>
#include <cstdint>

#include "game/board.h"

struct ScreenPoint {
  std::uint16_t x, y;
};
using HoleCenters = std::array<std::array<ScreenPoint, 8>, 8>;

// How far each row is shifted left of row 1. The shift is 30 pixels per row, not half the hole
// spacing of 55, so the rows are not centred on one vertical line: row 4's middle lies 7.5
// pixels left of row 1's. That is the board's intended look.
constexpr HoleCenters ComputeHoleCenters() {
  constexpr std::array<int, 8> kRowShift = {0, 0, 30, 60, 90, 60, 30, 0};
  HoleCenters centers{};
  for (int r = 1; r <= 7; ++r) {
    for (int c = 1; c <= RowLength[r]; ++c) {
      centers[r][c] = {static_cast<std::uint16_t>(343 - kRowShift[r] + 55 * (c - 1)),
                       static_cast<std::uint16_t>(80 + 50 * (r - 1))};
    }
  }
  return centers;
}
// HoleCenter[row][column], rows and columns 1 to 7 as the board's; only the 37 holes are filled.
constexpr HoleCenters HoleCenter = ComputeHoleCenters();

// The connectors between all 37 holes, with every hole blanked.
void DrawBoardGrid();
// A peg in every hole of the board that holds one, every other hole blanked.
void DrawAllPegs(const BoardCells& board);
void DrawPeg(std::uint8_t row, std::uint8_t column);
// Blanks the whole hole, peg and rings included.
void EraseHole(std::uint8_t row, std::uint8_t column);
// The cursor ring, in the colour that shows on what the hole holds.
void DrawCursor(const BoardCells& board, std::uint8_t row, std::uint8_t column);
// Takes the cursor ring (or the selection ring, of the same radius) off and leaves the hole.
void EraseCursor(std::uint8_t row, std::uint8_t column);
void DrawSelection(std::uint8_t row, std::uint8_t column);
// The coach's ring around a hole, in yellow when shown and black when taken away.
void DrawHintRing(std::uint8_t row, std::uint8_t column, bool shown);

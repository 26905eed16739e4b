// Drawing the board: hole positions, connectors, pegs, cursor, selection and hint rings.
#pragma once

#include <array>
#include <cstdint>

struct ScreenPoint {
  std::uint16_t x, y;
};
// HoleCenter[row][column], rows and columns 1 to 7 as Board; only the 37 holes are filled.
extern std::array<std::array<ScreenPoint, 8>, 8> HoleCenter;

void ComputeHoleCenters();
void DrawBoardGrid();
void DrawAllPegs();
void DrawPeg(std::uint8_t row, std::uint8_t column);
void EraseHole(std::uint8_t row, std::uint8_t column);
void DrawCursor(std::uint8_t row, std::uint8_t column);
void DrawSelection(std::uint8_t row, std::uint8_t column);
// The coach's ring around a hole, in yellow when shown and black when taken away.
void DrawHintRing(std::uint8_t row, std::uint8_t column, bool shown);

// Drawing the board: the screen position of every hole, the connectors, the pegs as shaded discs,
// empty holes, the cursor ring, the ring of a selected peg and the coach's rings.
#include "display/board_view.h"

#include "console/graph.h"

namespace {
constexpr int kHoleRadius = 20;
constexpr int kRingRadius = 16;
// The hint's ring lies between the cursor ring and the rim of the blanked hole, so that the cursor
// shows inside it and taking it away touches nothing else.
constexpr int kHintRadius = 18;

void Ring(std::uint8_t row, std::uint8_t column, int color) {
  SetColor(color);
  Circle(HoleCenter[row][column].x, HoleCenter[row][column].y, kRingRadius);
}
}  // namespace

void DrawBoardGrid() {
  SetColor(kGreen);
  for (std::uint8_t r = 1; r <= 7; ++r) {
    for (std::uint8_t c = 1; c <= RowLength[r]; ++c) {
      const int x = HoleCenter[r][c].x;
      const int y = HoleCenter[r][c].y;
      // The horizontal connector is only the short piece between two blanked holes.
      if (c < RowLength[r]) Line(x + 22, y, x + 33, y);
      for (std::uint8_t d : {kDownRight, kDownLeft}) {
        std::uint8_t nr = r, nc = c;
        StepInDirection(nr, nc, d);
        if (IsOnBoard(nr, nc)) Line(x, y, HoleCenter[nr][nc].x, HoleCenter[nr][nc].y);
      }
    }
  }
  // Blanking the holes cuts the diagonals back to the parts between them.
  SetFillStyle(kEmptyFill, kBlack);
  SetColor(kBlack);
  for (int r = 1; r <= 7; ++r) {
    for (int c = 1; c <= RowLength[r]; ++c) {
      FillEllipse(HoleCenter[r][c].x, HoleCenter[r][c].y, kHoleRadius, kHoleRadius);
    }
  }
}

void DrawAllPegs(const BoardCells& board) {
  for (std::uint8_t r = 1; r <= 7; ++r) {
    for (std::uint8_t c = 1; c <= RowLength[r]; ++c) {
      if (board[r][c]) {
        DrawPeg(r, c);
      } else {
        EraseHole(r, c);
      }
    }
  }
}

void DrawPeg(std::uint8_t row, std::uint8_t column) {
  // Sixteen discs from the outside in, black at the rim (radius 15) to white in the centre pixel.
  // The rim is as black as the background, so a peg looks 14 pixels wide in radius; anything
  // beyond radius 15, such as a ring, stays visible.
  for (int k = 16; k <= 31; ++k) {
    SetColor(k);
    SetFillStyle(kSolidFill, k);
    FillEllipse(HoleCenter[row][column].x, HoleCenter[row][column].y, 31 - k, 31 - k);
  }
}

void EraseHole(std::uint8_t row, std::uint8_t column) {
  SetColor(kBlack);
  SetFillStyle(kSolidFill, kBlack);
  FillEllipse(HoleCenter[row][column].x, HoleCenter[row][column].y, kHoleRadius, kHoleRadius);
}

void DrawCursor(const BoardCells& board, std::uint8_t row, std::uint8_t column) {
  // Blue on a peg, light grey on an empty hole, so that the cursor shows on both.
  Ring(row, column, board[row][column] ? kBlue : kLightGray);
}

void EraseCursor(std::uint8_t row, std::uint8_t column) { Ring(row, column, kBlack); }

void DrawSelection(std::uint8_t row, std::uint8_t column) {
  // The same radius as the cursor ring, so each of the two covers the other.
  Ring(row, column, kRed);
}

void DrawHintRing(std::uint8_t row, std::uint8_t column, bool shown) {
  SetColor(shown ? kYellow : kBlack);
  for (int radius : {kHintRadius, kHintRadius + 1}) {
    Circle(HoleCenter[row][column].x, HoleCenter[row][column].y, radius);
  }
}

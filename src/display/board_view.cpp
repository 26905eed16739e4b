// Drawing the board: the screen position of every hole, the connectors, the pegs as shaded discs,
// empty holes, the cursor ring, the ring of a selected peg and the coach's rings.
#include "display/board_view.h"

#include "game/board.h"
#include "platform/graph.h"

std::array<std::array<ScreenPoint, 8>, 8> HoleCenter;

namespace {
constexpr int kHoleRadius = 20;
constexpr int kRingRadius = 16;
// The hint's ring lies between the cursor ring and the rim of the blanked hole, so that the cursor
// shows inside it and taking it away touches nothing else.
constexpr int kHintRadius = 18;

// How far each row is shifted left of row 1. The shift is 30 pixels per row, not half the hole
// spacing of 55, so the rows are not centred on one vertical line: row 4's middle lies 7.5
// pixels left of row 1's. That is the board's intended look.
constexpr std::array<int, 8> kRowShift = {0, 0, 30, 60, 90, 60, 30, 0};

void BlankHole(std::uint8_t row, std::uint8_t column) {
  SetColor(kBlack);
  SetFillStyle(kSolidFill, kBlack);
  FillEllipse(HoleCenter[row][column].x, HoleCenter[row][column].y, kHoleRadius, kHoleRadius);
}

void Ring(std::uint8_t row, std::uint8_t column, int color) {
  SetColor(color);
  Circle(HoleCenter[row][column].x, HoleCenter[row][column].y, kRingRadius);
  SetColor(kWhite);
}
}  // namespace

void ComputeHoleCenters() {
  for (int r = 1; r <= 7; ++r) {
    for (int c = 1; c <= RowLength[r]; ++c) {
      HoleCenter[r][c] = {static_cast<std::uint16_t>(343 - kRowShift[r] + 55 * (c - 1)),
                          static_cast<std::uint16_t>(80 + 50 * (r - 1))};
    }
  }
}

void DrawBoardGrid() {
  SetColor(kGreen);
  // The centre hole holds a peg for the time of the drawing, so that the loops below, which go
  // by the pegs, reach all 37 holes of the start position.
  Board[4][4] = true;
  for (std::uint8_t r = 1; r <= 7; ++r) {
    for (std::uint8_t c = 1; c <= 7; ++c) {
      if (!Board[r][c]) continue;
      const int x = HoleCenter[r][c].x;
      const int y = HoleCenter[r][c].y;
      // The horizontal connector is only the short piece between two blanked holes.
      if (c < 7 && Board[r][c + 1]) Line(x + 22, y, x + 33, y);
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
    for (int c = 1; c <= 7; ++c) {
      if (Board[r][c]) FillEllipse(HoleCenter[r][c].x, HoleCenter[r][c].y, kHoleRadius, kHoleRadius);
    }
  }
  SetColor(kWhite);
  Board[4][4] = false;
}

void DrawAllPegs() {
  for (std::uint8_t r = 1; r <= 7; ++r) {
    for (std::uint8_t c = 1; c <= RowLength[r]; ++c) {
      if (Board[r][c]) {
        DrawPeg(r, c);
      } else {
        BlankHole(r, c);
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
  BlankHole(row, column);
  SetColor(kWhite);
}

void DrawCursor(std::uint8_t row, std::uint8_t column) {
  // Blue on a peg, light grey on an empty hole, so that the cursor shows on both.
  Ring(row, column, Board[row][column] ? kBlue : kLightGray);
}

void DrawSelection(std::uint8_t row, std::uint8_t column) {
  // The same radius as the cursor ring, so each of the two covers the other.
  Ring(row, column, kRed);
}

void DrawHintRing(std::uint8_t row, std::uint8_t column, bool shown) {
  SetColor(shown ? kYellow : kBlack);
  for (int radius : {kHintRadius, kHintRadius + 1}) {
    Circle(HoleCenter[row][column].x, HoleCenter[row][column].y, radius);
  }
  SetColor(kWhite);
}

// Tests of the board drawing by its pixels: hole centres, connectors, pegs, rings, and the
// drawing state each routine leaves.
#include "display/board_view.h"

#include <gtest/gtest.h>

#include <vector>

#include "console/graph.h"
#include "game/board.h"
#include "support/fixtures.h"

namespace {

// Gives each test a fresh screen and a board in its starting position, where only the drawing
// routine under test adds pixels.
class BoardViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OpenTestScreen();
    InitBoard(board);
  }
  // Rows and columns count from 1, as in the board's own cells.
  static ScreenPoint At(int row, int column) { return HoleCenter[row][column]; }
  BoardCells board;
};

// Counts the separate pieces of a colour (8-connected) in the whole screen.
int CountPieces(int color) {
  const ScreenPixels& s = Screen();
  // A pixel is marked when it is pushed, not when it is popped, so it never gets onto the stack
  // twice.
  std::vector<bool> seen(s.size());
  int pieces = 0;
  for (int start = 0; start < static_cast<int>(s.size()); ++start) {
    if (s[start] != color || seen[start]) continue;
    ++pieces;
    std::vector<int> stack{start};
    seen[start] = true;
    while (!stack.empty()) {
      // Pixels lie row by row, so the index splits into x as the remainder and y as the quotient
      // by the screen width.
      const int p = stack.back();
      stack.pop_back();
      const int x = p % kScreenWidth, y = p / kScreenWidth;
      // Diagonal neighbours count as joined, which keeps a thin slanting line in one piece. The
      // middle step, 0 and 0, is the pixel itself and is already marked.
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          // Without this check an x of -1 would land on the last pixel of the row above and join
          // pieces across the screen's edges.
          if (nx < 0 || ny < 0 || nx >= kScreenWidth || ny >= kScreenHeight) continue;
          const int n = ny * kScreenWidth + nx;
          if (s[n] == color && !seen[n]) {
            seen[n] = true;
            stack.push_back(n);
          }
        }
      }
    }
  }
  return pieces;
}

TEST_F(BoardViewTest, HoleCentresAreThoseOfTheTable) {
  // Holes in a row are 55 pixels apart. Each row up to the fourth starts 30 further left than the
  // one above, from 343 to 253, and the rows below mirror them.
  const std::vector<std::vector<int>> xs = {{343, 398, 453, 508},
                                            {313, 368, 423, 478, 533},
                                            {283, 338, 393, 448, 503, 558},
                                            {253, 308, 363, 418, 473, 528, 583},
                                            {283, 338, 393, 448, 503, 558},
                                            {313, 368, 423, 478, 533},
                                            {343, 398, 453, 508}};
  for (int r = 1; r <= 7; ++r) {
    // This must stop the test on a mismatch, because the loop below indexes the expected row by
    // RowLength.
    ASSERT_EQ(xs[r - 1].size(), RowLength[r]);
    for (int c = 1; c <= RowLength[r]; ++c) {
      EXPECT_EQ(At(r, c).x, xs[r - 1][c - 1]) << "(" << r << ", " << c << ")";
      EXPECT_EQ(At(r, c).y, 80 + 50 * (r - 1)) << "(" << r << ", " << c << ")";
    }
  }
}

TEST_F(BoardViewTest, GridHas90ConnectorsAndBlanksAll37Holes) {
  // Paint the board area first, so that blanking shows.
  SetFillStyle(kSolidFill, 9);
  // The rectangle is the area inside the border and right of the divider, 438 by 478 pixels.
  Bar(201, 1, 638, 478);
  DrawBoardGrid();
  // Blanked holes cut the lines apart, so every connector is a piece of its own. Across, the rows
  // give 3+4+5+6+5+4+3 = 30; between rows there are 8+10+12 in the upper half and as many in the
  // lower, 60 in all.
  EXPECT_EQ(CountPieces(2), 90) << "30 horizontal and 60 diagonal connectors";
  for (int r = 1; r <= 7; ++r) {
    for (int c = 1; c <= RowLength[r]; ++c) {
      const ScreenPoint p = At(r, c);
      // The square's corners lie 14 across and 14 up, about 19.8 from the centre, so it just fits
      // within the blanked radius of 20.
      EXPECT_EQ(CountScreenPixels(p.x - 14, p.y - 14, p.x + 14, p.y + 14, 0), 29 * 29)
          << "hole (" << r << ", " << c << ") blanked";
      EXPECT_EQ(GetPixel(p.x + 20, p.y), 0);
      EXPECT_EQ(GetPixel(p.x, p.y - 20), 0);
      EXPECT_EQ(GetPixel(p.x, p.y - 21), 9) << "radius 20 and no more";
      if (c < RowLength[r]) {
        // Of the 55 pixels between two centres, each hole blanks 20. The connector covers 22 to
        // 33, leaving one painted pixel at 21 and one at 34 before the next hole's edge at 35.
        EXPECT_EQ(CountScreenPixels(p.x + 22, p.y, p.x + 33, p.y, 2), 12)
            << "the horizontal connector right of (" << r << ", " << c << ")";
        EXPECT_EQ(GetPixel(p.x + 21, p.y), 9);
        EXPECT_EQ(GetPixel(p.x + 34, p.y), 9);
      }
    }
  }
  // The outermost centres plus or minus the radius give these limits: 583 + 20 = 603 on the right,
  // 380 + 20 = 400 below, 253 - 20 = 233 on the left and 80 - 20 = 60 above.
  EXPECT_EQ(CountScreenPixels(604, 1, 638, 478, 9), 35 * 478) << "nothing right of (4, 7)";
  EXPECT_EQ(CountScreenPixels(201, 401, 638, 478, 9), 438 * 78) << "nothing below row 7";
  EXPECT_EQ(CountScreenPixels(201, 1, 232, 478, 9), 32 * 478) << "nothing left of (4, 1)";
  EXPECT_EQ(CountScreenPixels(201, 1, 638, 59, 9), 438 * 59) << "nothing above row 1";
}

TEST_F(BoardViewTest, DiagonalsRunBetweenNeighboursOnly) {
  DrawBoardGrid();
  // From row 3 the down-right neighbour lies 25 pixels right, from row 4 30 pixels right.
  const struct {
    int row, column, toRow, toColumn;
  } connected[] = {{3, 1, 4, 2}, {3, 1, 4, 1}, {4, 1, 5, 1}, {4, 7, 5, 6}, {6, 5, 7, 4},
                   {1, 4, 2, 5}, {1, 4, 2, 4}};
  for (const auto& c : connected) {
    const ScreenPoint a = At(c.row, c.column), b = At(c.toRow, c.toColumn);
    const int mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
    // Three pixels are examined because the midpoint may fall between two: from 283 to 308 it is
    // 295.5, which the division makes 295.
    EXPECT_GT(CountScreenPixels(mx - 1, my, mx + 1, my, 2), 0)
        << "(" << c.row << ", " << c.column << ") to (" << c.toRow << ", " << c.toColumn << ")";
  }
}

TEST_F(BoardViewTest, PegShadesFromBlackRimToWhiteCentre) {
  const ScreenPoint p = At(2, 3);
  DrawPeg(2, 3);
  for (int i = 0; i <= 15; ++i) {
    // The colour number drops by one per pixel of radius, from 31 in the centre to 16 at radius
    // 15.
    EXPECT_EQ(GetPixel(p.x + i, p.y), 31 - i) << "radius " << i << " to the right";
    EXPECT_EQ(GetPixel(p.x, p.y - i), 31 - i) << "radius " << i << " upwards";
  }
  EXPECT_EQ(GetPixel(p.x + 16, p.y), 0) << "a peg reaches radius 15";
}

TEST_F(BoardViewTest, CursorRingIsBlueOnAPegAndGreyOnAnEmptyHole) {
  const struct {
    int row, column, color;
  } cases[] = {{4, 4, 7}, {4, 3, 1}, {1, 1, 1}};
  // No peg is drawn here, so the ring's colour can come only from the board cells: 7 for the empty
  // centre hole, 1 where a peg stands.
  for (const auto& c : cases) {
    const int x0 = At(c.row, c.column).x, y0 = At(c.row, c.column).y;
    DrawCursor(board, c.row, c.column);
    for (auto [x, y] : {std::pair(x0 + 16, y0), std::pair(x0 - 16, y0), std::pair(x0, y0 + 16),
                        std::pair(x0, y0 - 16)}) {
      EXPECT_EQ(GetPixel(x, y), c.color) << "(" << c.row << ", " << c.column << ")";
    }
    EXPECT_EQ(GetPixel(x0 + 15, y0), 0) << "an outline only";
  }
}

TEST_F(BoardViewTest, SelectionAndCursorRingsCoverEachOther) {
  const ScreenPoint p = At(4, 2);
  DrawPeg(4, 2);
  DrawSelection(4, 2);
  // The pixel count of the first ring is the measure for the second: after the cursor is drawn,
  // none of colour 4 may be left and colour 1 must have exactly as many.
  const int ring = CountScreenPixels(p.x - 16, p.y - 16, p.x + 16, p.y + 16, 4);
  EXPECT_GT(ring, 60);
  EXPECT_EQ(GetPixel(p.x + 16, p.y), 4);
  DrawCursor(board, 4, 2);
  EXPECT_EQ(CountScreenPixels(p.x - 16, p.y - 16, p.x + 16, p.y + 16, 4), 0);
  EXPECT_EQ(CountScreenPixels(p.x - 16, p.y - 16, p.x + 16, p.y + 16, 1), ring);
  DrawSelection(4, 2);
  EXPECT_EQ(CountScreenPixels(p.x - 16, p.y - 16, p.x + 16, p.y + 16, 1), 0);
}

TEST_F(BoardViewTest, APegLeavesTheRingVisibleAndEraseRemovesBoth) {
  const ScreenPoint p = At(5, 5);
  DrawCursor(board, 5, 5);
  DrawPeg(5, 5);
  EXPECT_EQ(GetPixel(p.x + 16, p.y), 1) << "the ring lies beyond the peg";
  EXPECT_EQ(GetPixel(p.x, p.y), 31);
  EraseHole(5, 5);
  // The corners of this square lie beyond the erased radius but were black from the start, so all
  // 41 * 41 pixels count.
  EXPECT_EQ(CountScreenPixels(p.x - 20, p.y - 20, p.x + 20, p.y + 20, 0), 41 * 41);
}

TEST_F(BoardViewTest, EraseCursorTakesTheRingOffAndLeavesThePeg) {
  DrawPeg(3, 3);
  // This has to be a copy, since the screen goes on changing before the comparison.
  const ScreenPixels peg = Screen();
  DrawSelection(3, 3);
  EraseCursor(3, 3);
  EXPECT_TRUE(SameScreen(Screen(), peg));
}

// Each routine states the colour and fill it draws with, so whatever an earlier call left set
// changes none of its pixels.
TEST_F(BoardViewTest, EachRoutineDrawsAlikeWhateverStyleItFinds) {
  const struct {
    const char* what;
    // A plain function pointer suffices because the lambdas capture nothing; those that need the
    // board get it as the argument.
    void (*draw)(const BoardCells&);
  } cases[] = {
      {"the grid", [](const BoardCells&) { DrawBoardGrid(); }},
      {"all pegs", [](const BoardCells& b) { DrawAllPegs(b); }},
      {"a peg", [](const BoardCells&) { DrawPeg(2, 2); }},
      {"an erased hole", [](const BoardCells&) { EraseHole(2, 2); }},
      {"the cursor on a peg", [](const BoardCells& b) { DrawCursor(b, 2, 2); }},
      {"the cursor on the empty centre", [](const BoardCells& b) { DrawCursor(b, 4, 4); }},
      {"the cursor taken off", [](const BoardCells&) { EraseCursor(2, 2); }},
      {"the selection", [](const BoardCells&) { DrawSelection(2, 2); }},
      {"a hint ring", [](const BoardCells&) { DrawHintRing(2, 2, true); }},
      {"a hint ring taken off", [](const BoardCells&) { DrawHintRing(2, 2, false); }},
  };
  for (const auto& c : cases) {
    // The lambda returns the screen by value, so the first picture survives the reopening of the
    // screen for the second.
    const auto drawn = [&](bool scrambled) {
      OpenTestScreen();
      SetFillStyle(kSolidFill, 9);
      Bar(201, 1, 638, 478);
      // The style is changed only after the painting, so that both runs start from the same pixels
      // and differ in drawing state alone.
      if (scrambled) {
        SetColor(kLightMagenta);
        SetFillStyle(kEmptyFill, kCyan);
      }
      c.draw(board);
      return Screen();
    };
    EXPECT_TRUE(SameScreen(drawn(true), drawn(false))) << c.what;
  }
}

TEST_F(BoardViewTest, AllPegsDrawsPegsAndBlanksEmptyHoles) {
  SetFillStyle(kSolidFill, 9);
  Bar(201, 1, 638, 478);
  // With the centre, which the starting position leaves empty, three holes are now without a peg.
  board[1][1] = false;
  board[7][4] = false;
  DrawAllPegs(board);
  for (int r = 1; r <= 7; ++r) {
    for (int c = 1; c <= RowLength[r]; ++c) {
      const ScreenPoint p = At(r, c);
      if (board[r][c]) {
        EXPECT_EQ(GetPixel(p.x, p.y), 31) << "peg at (" << r << ", " << c << ")";
        EXPECT_EQ(GetPixel(p.x + 15, p.y), 16);
        // Radius 17 is beyond the peg's 15 but within the 20 an empty hole blanks, so paint left
        // here shows that no blanking took place.
        EXPECT_EQ(GetPixel(p.x + 17, p.y), 9) << "a peg is not blanked first";
      } else {
        EXPECT_EQ(CountScreenPixels(p.x - 14, p.y - 14, p.x + 14, p.y + 14, 0), 29 * 29)
            << "empty (" << r << ", " << c << ")";
        EXPECT_EQ(GetPixel(p.x + 20, p.y), 0);
      }
    }
  }
}

}  // namespace

// Tests of the board model: the start position, the neighbour table with its wrap-around, the
// jump rule and the end test.
#include "game/board.h"

#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

namespace {

// Checks the board model against hand-written positions and answers. Rows and columns count from
// 1, a cell is true when it holds a peg, and the rows grow from 4 holes to 7 in row 4 and shrink
// back to 4. BoardWith turns a list of Pos into a board for the cases that need a few chosen pegs;
// the other tests start from InitBoard or need no board at all.
struct Pos {
  int row, column;
};

// A board with pegs exactly at the given holes.
BoardCells BoardWith(const std::vector<Pos>& pegs) {
  BoardCells board{};
  for (const Pos& p : pegs) board[p.row][p.column] = true;
  return board;
}

TEST(BoardModel, StartPositionHasAPegInEveryHoleButTheCentre) {
  BoardCells board{};
  board[1][7] = true;  // no hole: InitBoard clears these cells too
  InitBoard(board);
  int pegs = 0;
  for (int r = 1; r <= 7; ++r) {
    for (int c = 1; c <= 7; ++c) {
      const bool hole = c <= RowLength[r];
      const bool centre = r == 4 && c == 4;
      EXPECT_EQ(board[r][c], hole && !centre) << "cell (" << r << ", " << c << ")";
      pegs += board[r][c];
    }
  }
  // The rows hold 4 + 5 + 6 + 7 + 6 + 5 + 4 = 37 holes, less the empty centre.
  EXPECT_EQ(pegs, 36);
  EXPECT_EQ(pegs, kStartPegs);
}

// Rows 0, 8 and 255 have no row length to compare with, so the row has to be ruled out first; 255
// is also what a step up from row 0 gives.
TEST(BoardModel, IsOnBoardTestsTheRowBeforeItsLength) {
  const struct {
    int row, column;
    bool on;
  } cases[] = {{1, 4, true},  {1, 5, false}, {4, 7, true},   {4, 8, false},   {7, 1, true},
               {7, 4, true},  {7, 5, false}, {0, 1, false},  {8, 1, false},   {4, 0, false},
               {255, 1, false}, {1, 1, true}, {3, 6, true}, {3, 7, false}, {1, 255, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(IsOnBoard(c.row, c.column), c.on) << "(" << c.row << ", " << c.column << ")";
  }
}

// Neighbouring rows are offset, so a diagonal step may keep or change the column. Direction 4
// takes (2, 3) to (3, 4) but (6, 3) to (7, 3); direction 5 takes them to (3, 3) and (7, 2).
TEST(BoardModel, StepFollowsTheRowAboveOnOrBelowTheLongestRow) {
  const struct {
    int row, column, direction, toRow, toColumn;
  } cases[] = {
      // From the centre.
      {4, 4, 1, 3, 3}, {4, 4, 2, 3, 4}, {4, 4, 3, 4, 5}, {4, 4, 4, 5, 4}, {4, 4, 5, 5, 3},
      {4, 4, 6, 4, 3},
      // Above row 4 the next row down is longer.
      {2, 3, 1, 1, 2}, {2, 3, 2, 1, 3}, {2, 3, 4, 3, 4}, {2, 3, 5, 3, 3},
      // Below row 4 the next row up is longer.
      {6, 3, 1, 5, 3}, {6, 3, 2, 5, 4}, {6, 3, 4, 7, 3}, {6, 3, 5, 7, 2},
      // No direction leaves the position.
      {4, 4, 0, 4, 4}, {4, 4, 7, 4, 4}, {4, 4, 255, 4, 4},
      // Off the board, positions wrap modulo 256.
      {1, 1, 1, 0, 0}, {1, 1, 6, 1, 0}, {0, 0, 1, 255, 255}, {0, 3, 4, 1, 4},
      {255, 255, 2, 254, 0}, {255, 1, 4, 0, 1}, {7, 4, 4, 8, 4}, {5, 0, 5, 6, 255},
  };
  for (const auto& c : cases) {
    // Bytes, since StepInDirection changes both in place and the wrap-around cases depend on their
    // range: from (255, 255) direction 2 gives row 254 and column 0.
    std::uint8_t row = c.row, column = c.column;
    StepInDirection(row, column, c.direction);
    EXPECT_EQ(std::pair(int{row}, int{column}), std::pair(c.toRow, c.toColumn))
        << "from (" << c.row << ", " << c.column << ") in direction " << c.direction;
  }
}

TEST(BoardModel, TwoStepsInOneDirectionReturnByTheOpposite) {
  // Along any line of holes, the opposite direction leads back: 1 and 4, 2 and 5, 3 and 6.
  for (std::uint8_t r = 1; r <= 7; ++r) {
    for (std::uint8_t c = 1; c <= RowLength[r]; ++c) {
      for (std::uint8_t d = 1; d <= 6; ++d) {
        std::uint8_t row = r, column = c;
        StepInDirection(row, column, d);
        if (!IsOnBoard(row, column)) continue;
        // Turns by three directions, staying within 1 to 6: 1 gives 3 % 6 + 1 = 4, and 5 gives 7 %
        // 6 + 1 = 2.
        StepInDirection(row, column, static_cast<std::uint8_t>((d + 2) % 6 + 1));
        EXPECT_EQ(std::pair(row, column), std::pair(r, c))
            << "(" << int{r} << ", " << int{c} << ") direction " << int{d};
      }
    }
  }
}

TEST(BoardModel, AtTheStartOnlyTheSixJumpsIntoTheCentreAreLegal) {
  BoardCells board;
  InitBoard(board);
  std::vector<std::tuple<int, int, int>> legal;
  for (std::uint8_t r = 1; r <= 7; ++r) {
    for (std::uint8_t c = 1; c <= RowLength[r]; ++c) {
      for (int d = 0; d <= 7; ++d) {
        if (board[r][c] && CanJump(board, r, c, d)) legal.emplace_back(r, c, d);
      }
    }
  }
  // In the order of the loops, as the vectors are compared element by element. From (2, 2)
  // direction 4 passes (3, 3) and lands on (4, 4).
  const std::vector<std::tuple<int, int, int>> expected = {
      {2, 2, 4}, {2, 4, 5}, {4, 2, 3}, {4, 6, 6}, {6, 2, 2}, {6, 4, 1}};
  EXPECT_EQ(legal, expected);
  EXPECT_FALSE(NoMoveLeft(board));
}

TEST(BoardModel, CanJumpNeedsAPegToJumpOverAndAnEmptyHoleOnTheBoardBeyond) {
  BoardCells board = BoardWith({{4, 1}, {4, 2}, {4, 6}, {4, 7}, {1, 1}, {2, 1}});
  const struct {
    int row, column, direction;
    bool legal;
    const char* why;
  } cases[] = {
      {4, 1, kRight, true, "over (4, 2) into the empty (4, 3)"},
      {4, 2, kRight, false, "nothing to jump over at (4, 3)"},
      {4, 6, kRight, false, "the landing hole (4, 8) is off the board"},
      {4, 7, kLeft, true, "over (4, 6) into the empty (4, 5)"},
      {2, 1, kUpRight, false, "the landing hole (0, 1) is off the board"},
      {1, 1, kDownLeft, true, "over (2, 1) into the empty (3, 1)"},
      {1, 1, kDownRight, false, "nothing to jump over at (2, 2)"},
      {4, 1, 0, false, "no direction"},
      {4, 1, 7, false, "no direction"},
      {4, 1, 255, false, "no direction"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CanJump(board, c.row, c.column, c.direction), c.legal)
        << "(" << c.row << ", " << c.column << ") direction " << c.direction << ": " << c.why;
  }
  // Blocks the jump from (1, 1) over (2, 1) that the table has just found legal.
  board[3][1] = true;
  EXPECT_FALSE(CanJump(board, 1, 1, kDownLeft)) << "the landing hole (3, 1) holds a peg";
}

// A pair is enough for a move when the hole beyond is free: (7, 4) jumps over (7, 3) into (7, 2),
// and (6, 3) over (5, 3) into (4, 3). A full row 1 has no pegs below to jump over, and along the
// row the landing holes are filled or missing.
TEST(BoardModel, NoMoveLeftOnlyWhenNoPegCanJump) {
  const struct {
    const char* what;
    std::vector<Pos> pegs;
    bool noMove;
  } cases[] = {
      {"empty board", {}, true},
      {"a single peg", {{4, 4}}, true},
      {"pegs with no peg next to them", {{1, 1}, {1, 3}, {3, 2}, {4, 7}, {7, 1}, {7, 4}}, true},
      {"row 1 full: every jump blocked or off the board", {{1, 1}, {1, 2}, {1, 3}, {1, 4}}, true},
      {"row 7 full: every jump blocked or off the board", {{7, 1}, {7, 2}, {7, 3}, {7, 4}}, true},
      {"a pair in row 7", {{7, 3}, {7, 4}}, false},
      {"a diagonal pair from the corner", {{1, 1}, {2, 2}}, false},
      {"a diagonal pair below row 4", {{5, 3}, {6, 3}}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NoMoveLeft(BoardWith(c.pegs)), c.noMove) << c.what;
  }
}

}  // namespace

// Tests of the move history: last in first out, whole-board copies, the 39-entry limit.
#include "game/history.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

std::pair<int, int> Cursor(int row, int column) { return {row, column}; }

// A board that tells entries apart: a peg in one row, with cells outside the board left false.
BoardCells MarkedBoard(int n) {
  BoardCells b{};
  b[1 + n % 7][1 + (n / 7) % RowLength[1 + n % 7]] = true;
  b[7][1 + n % 4] = true;
  return b;
}

TEST(MoveHistory, PopOnAnEmptyHistoryChangesNothing) {
  EmptyHistory();
  InitBoard();
  const BoardCells before = Board;
  std::uint8_t row = 9, column = 200;
  PopHistory(row, column);
  EXPECT_EQ(Board, before);
  EXPECT_EQ(row, 9);
  EXPECT_EQ(column, 200);
  EXPECT_EQ(MoveHistory.nextSlot, 1);
}

TEST(MoveHistory, PopGivesBackTheBoardAndCursorOfThePushNewestFirst) {
  EmptyHistory();
  Board = MarkedBoard(1);
  PushHistory(2, 3);
  Board = MarkedBoard(2);
  PushHistory(5, 1);
  Board = MarkedBoard(3);  // changed after the pushes: the copies must not follow
  std::uint8_t row = 0, column = 0;
  PopHistory(row, column);
  EXPECT_EQ(Board, MarkedBoard(2));
  EXPECT_EQ(Cursor(row, column), Cursor(5, 1));
  PopHistory(row, column);
  EXPECT_EQ(Board, MarkedBoard(1));
  EXPECT_EQ(Cursor(row, column), Cursor(2, 3));
  Board = MarkedBoard(4);
  PopHistory(row, column);  // empty again
  EXPECT_EQ(Board, MarkedBoard(4));
  EXPECT_EQ(Cursor(row, column), Cursor(2, 3));
}

TEST(MoveHistory, CellsOutsideTheBoardTravelWithTheCopy) {
  EmptyHistory();
  Board = MarkedBoard(0);
  Board[1][7] = true;  // no hole; whatever it holds is copied as it is
  PushHistory(1, 1);
  Board = {};
  std::uint8_t row = 0, column = 0;
  PopHistory(row, column);
  EXPECT_TRUE(Board[1][7]);
}

TEST(MoveHistory, APushOnAFullHistoryIsIgnored) {
  EmptyHistory();
  for (int n = 1; n <= 39; ++n) {
    Board = MarkedBoard(n);
    PushHistory(static_cast<std::uint8_t>(n), 1);
  }
  EXPECT_EQ(MoveHistory.nextSlot, 40);
  Board = MarkedBoard(40);
  PushHistory(40, 1);
  EXPECT_EQ(MoveHistory.nextSlot, 40);
  std::uint8_t row = 0, column = 0;
  PopHistory(row, column);
  EXPECT_EQ(row, 39);
  EXPECT_EQ(Board, MarkedBoard(39));
  for (int n = 38; n >= 1; --n) PopHistory(row, column);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(Board, MarkedBoard(1));
  EXPECT_EQ(MoveHistory.nextSlot, 1);
}

TEST(MoveHistory, EmptyingForgetsEveryEntry) {
  EmptyHistory();
  Board = MarkedBoard(1);
  PushHistory(3, 3);
  EmptyHistory();
  Board = MarkedBoard(2);
  std::uint8_t row = 7, column = 7;
  PopHistory(row, column);
  EXPECT_EQ(Board, MarkedBoard(2));
  EXPECT_EQ(row, 7);
}

}  // namespace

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
  MoveHistoryStore history;
  BoardCells board;
  InitBoard(board);
  const BoardCells before = board;
  std::uint8_t row = 9, column = 200;
  PopHistory(history, board, row, column);
  EXPECT_EQ(board, before);
  EXPECT_EQ(row, 9);
  EXPECT_EQ(column, 200);
  EXPECT_EQ(history.nextSlot, 1);
}

TEST(MoveHistory, PopGivesBackTheBoardAndCursorOfThePushNewestFirst) {
  MoveHistoryStore history;
  BoardCells board = MarkedBoard(1);
  PushHistory(history, board, 2, 3);
  board = MarkedBoard(2);
  PushHistory(history, board, 5, 1);
  board = MarkedBoard(3);  // changed after the pushes: the copies must not follow
  std::uint8_t row = 0, column = 0;
  PopHistory(history, board, row, column);
  EXPECT_EQ(board, MarkedBoard(2));
  EXPECT_EQ(Cursor(row, column), Cursor(5, 1));
  PopHistory(history, board, row, column);
  EXPECT_EQ(board, MarkedBoard(1));
  EXPECT_EQ(Cursor(row, column), Cursor(2, 3));
  board = MarkedBoard(4);
  PopHistory(history, board, row, column);  // empty again
  EXPECT_EQ(board, MarkedBoard(4));
  EXPECT_EQ(Cursor(row, column), Cursor(2, 3));
}

TEST(MoveHistory, CellsOutsideTheBoardTravelWithTheCopy) {
  MoveHistoryStore history;
  BoardCells board = MarkedBoard(0);
  board[1][7] = true;  // no hole; whatever it holds is copied as it is
  PushHistory(history, board, 1, 1);
  board = {};
  std::uint8_t row = 0, column = 0;
  PopHistory(history, board, row, column);
  EXPECT_TRUE(board[1][7]);
}

TEST(MoveHistory, APushOnAFullHistoryIsIgnored) {
  MoveHistoryStore history;
  for (int n = 1; n <= 39; ++n) {
    PushHistory(history, MarkedBoard(n), static_cast<std::uint8_t>(n), 1);
  }
  EXPECT_EQ(history.nextSlot, 40);
  PushHistory(history, MarkedBoard(40), 40, 1);
  EXPECT_EQ(history.nextSlot, 40);
  BoardCells board{};
  std::uint8_t row = 0, column = 0;
  PopHistory(history, board, row, column);
  EXPECT_EQ(row, 39);
  EXPECT_EQ(board, MarkedBoard(39));
  for (int n = 38; n >= 1; --n) PopHistory(history, board, row, column);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(board, MarkedBoard(1));
  EXPECT_EQ(history.nextSlot, 1);
}

TEST(MoveHistory, EmptyingForgetsEveryEntry) {
  MoveHistoryStore history;
  PushHistory(history, MarkedBoard(1), 3, 3);
  EmptyHistory(history);
  BoardCells board = MarkedBoard(2);
  std::uint8_t row = 7, column = 7;
  PopHistory(history, board, row, column);
  EXPECT_EQ(board, MarkedBoard(2));
  EXPECT_EQ(row, 7);
}

}  // namespace

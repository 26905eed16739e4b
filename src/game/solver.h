// The best-finish search behind the coach of practice mode and zelvara-solve: the fewest pegs a
// position can still be brought down to, and a jump that keeps that finish within reach.
#pragma once

#include <cstdint>
#include <vector>

#include "game/board.h"

// The fewest pegs a game on this board can end with, reached from the start position. One peg is
// out of reach: colour the holes in three colours so that every three holes in a line differ; a
// jump flips the parity of all three colour counts, and the start has them all of one parity, as
// two pegs of one colour have, and one peg never does.
constexpr std::uint8_t kBestFinish = 2;

struct SolverJump {
  std::uint8_t row, column, direction;  // direction 0: no jump is left
};

struct BestFinish {
  std::uint8_t pegs;  // the fewest pegs reachable, the position's own count when no jump is left
  SolverJump jump;    // a first jump on the way there
};

// Searches every line of play from the board (a position of Board's shape: rows and columns 1 to
// 7, the 37 holes) with a table of fixed size for the positions already solved, which is kept
// from one call to the next.
BestFinish FindBestFinish(const BoardCells& board);

struct BestLine {
  std::uint8_t pegs;              // the fewest pegs reachable
  std::vector<SolverJump> jumps;  // a line of play that ends with them, empty when no jump is left
};

// How many threads FindBestLine is best given here: the processor's, up to 8.
int SearchThreads();

// The best finish of the board and a whole line of play to it, from an empty table (as
// zelvara-solve asks). The hardest boards need every reachable position visited: beside the
// search, a proof by peg count visits them level by level on the other threads, and its line is
// taken when the search takes too long; on a board of more positions than the proof keeps, the
// proof gives up and the search goes on to its end. The line is the same whatever the number of
// threads.
BestLine FindBestLine(const BoardCells& board, int threads);

// Empties the table, so that the next search starts from nothing (for measuring it).
void ForgetSolvedPositions();

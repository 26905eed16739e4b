// Tests of the best-finish search against positions whose best finish is known: the start, boards
// built backwards from a single peg, boards with no jump, and small boards an exhaustive search
// over the board model's own rules can settle; and of the whole lines zelvara-solve gives.
#include "game/solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "game/board.h"
#include "support/hard_boards.h"

namespace {

struct Hole {
  std::uint8_t row, column;
};

const std::vector<Hole>& AllHoles() {
  static const std::vector<Hole> holes = [] {
    std::vector<Hole> all;
    for (std::uint8_t r = 1; r <= 7; ++r) {
      for (std::uint8_t c = 1; c <= RowLength[r]; ++c) all.push_back({r, c});
    }
    return all;
  }();
  return holes;
}

int CountPegs(const BoardCells& board) {
  int n = 0;
  for (const auto& row : board) n += static_cast<int>(std::count(row.begin(), row.end(), true));
  return n;
}

std::string Picture(const BoardCells& board) {
  std::string text;
  for (int r = 1; r <= 7; ++r) {
    for (int c = 1; c <= RowLength[r]; ++c) text += board[r][c] ? 'o' : '.';
    if (r < 7) text += '/';
  }
  return text;
}

// The fewest pegs reachable, by trying every line of play on the board with CanJump and nothing
// else; the boards already settled are remembered.
int Exhaustive(const BoardCells& board, std::unordered_map<std::uint64_t, int>& settled) {
  std::uint64_t key = 0;
  for (const Hole h : AllHoles()) key = key << 1 | board[h.row][h.column];
  if (const auto known = settled.find(key); known != settled.end()) return known->second;
  int best = CountPegs(board);
  for (const Hole h : AllHoles()) {
    for (std::uint8_t d = 1; d <= 6; ++d) {
      if (!board[h.row][h.column] || !CanJump(board, h.row, h.column, d)) continue;
      BoardCells after = board;
      MakeJump(after, h.row, h.column, d);
      best = std::min(best, Exhaustive(after, settled));
    }
  }
  settled[key] = best;
  return best;
}

// A board that ends in the given pegs: jumps played backwards from them, each picked at random
// among the holes where a jump could have landed.
BoardCells BuiltBackwards(const std::vector<Hole>& finish, int jumps, std::mt19937& random) {
  BoardCells board{};
  for (const Hole h : finish) board[h.row][h.column] = true;
  for (int n = 0; n < jumps; ++n) {
    struct Undone {
      Hole landing;
      std::uint8_t direction;  // from the landing hole back over the jumped peg to the start
    };
    std::vector<Undone> choices;
    for (const Hole h : AllHoles()) {
      if (!board[h.row][h.column]) continue;
      for (std::uint8_t d = 1; d <= 6; ++d) {
        std::uint8_t r = h.row, c = h.column;
        StepInDirection(r, c, d);
        if (!IsOnBoard(r, c) || board[r][c]) continue;
        StepInDirection(r, c, d);
        if (IsOnBoard(r, c) && !board[r][c]) choices.push_back({h, d});
      }
    }
    if (choices.empty()) break;
    const Undone u = choices[random() % choices.size()];
    std::uint8_t r = u.landing.row, c = u.landing.column;
    board[r][c] = false;
    StepInDirection(r, c, u.direction);
    board[r][c] = true;
    StepInDirection(r, c, u.direction);
    board[r][c] = true;
  }
  return board;
}

// The answer for a board: its count, and a jump that is legal and keeps that count within reach.
void ExpectSound(const BoardCells& board, int expected, const std::string& what) {
  SCOPED_TRACE(what + " " + Picture(board));
  const BestFinish finish = FindBestFinish(board);
  EXPECT_EQ(finish.pegs, expected);
  if (NoMoveLeft(board)) {
    EXPECT_EQ(finish.jump.direction, 0) << "with no jump left the answer names none";
    return;
  }
  ASSERT_NE(finish.jump.direction, 0) << "a board with a jump left names one";
  ASSERT_TRUE(board[finish.jump.row][finish.jump.column]);
  ASSERT_TRUE(CanJump(board, finish.jump.row, finish.jump.column, finish.jump.direction));
  BoardCells after = board;
  MakeJump(after, finish.jump.row, finish.jump.column, finish.jump.direction);
  EXPECT_EQ(FindBestFinish(after).pegs, expected) << "the jump keeps the finish within reach";
}

TEST(BestFinish, FromTheStartTwoPegsAndEveryHintOnTheWayKeepsThem) {
  ForgetSolvedPositions();
  BoardCells board;
  InitBoard(board);
  for (int pegs = 36; pegs > 2; --pegs) {
    const BestFinish finish = FindBestFinish(board);
    ASSERT_EQ(finish.pegs, kBestFinish) << "with " << pegs << " pegs on " << Picture(board);
    ASSERT_TRUE(CanJump(board, finish.jump.row, finish.jump.column, finish.jump.direction));
    MakeJump(board, finish.jump.row, finish.jump.column, finish.jump.direction);
  }
  EXPECT_EQ(CountPegs(board), 2);
  EXPECT_EQ(FindBestFinish(board).jump.direction, 0) << "two pegs left and no jump";
}

TEST(BestFinish, BoardsBuiltBackwardsFromOnePegComeDownToOne) {
  std::mt19937 random(14);
  for (const Hole h : AllHoles()) {
    for (int jumps : {1, 3, 8, 20}) {
      ExpectSound(BuiltBackwards({h}, jumps, random), 1,
                  std::to_string(jumps) + " jumps back from one peg");
    }
  }
}

TEST(BestFinish, BoardsWithNoJumpKeepTheirPegs) {
  BoardCells full{};
  for (const Hole h : AllHoles()) full[h.row][h.column] = true;
  BoardCells corners{};
  for (const Hole h : {Hole{1, 1}, Hole{1, 4}, Hole{4, 1}, Hole{4, 7}, Hole{7, 1}, Hole{7, 4}}) {
    corners[h.row][h.column] = true;
  }
  BoardCells topRow{};
  for (std::uint8_t c = 1; c <= 4; ++c) topRow[1][c] = true;
  BoardCells single{};
  single[4][4] = true;
  const struct {
    const char* what;
    BoardCells board;
    int pegs;
  } cases[] = {
      {"every hole filled: no hole to land in", full, 37},
      {"the six corners", corners, 6},
      {"the top row: every jump lands on a peg or off the board", topRow, 4},
      {"one peg", single, 1},
  };
  for (const auto& c : cases) ExpectSound(c.board, c.pegs, c.what);
}

// A board from zelvara-solve's 37 characters, 'o' a peg, row by row.
BoardCells BoardOf(const std::string& text) {
  BoardCells board{};
  std::size_t i = 0;
  for (const Hole h : AllHoles()) board[h.row][h.column] = text.at(i++) == 'o';
  return board;
}

TEST(BestFinish, SettlesBoardsWhereOnePegIsHardToFindOrOutOfReach) {
  // Colour counts that allow one peg: reached only by a few lines of play, and not at all.
  const struct {
    const char* board;
    int pegs;
  } cases[] = {
      {"..ooo.oo..ooo..o.ooo.o.o.oooooo.o.ooo", 1},
      {"ooo.ooo.oo.oo.oo.oooooooooooo....o.oo", 1},
      {"....o.o.oo...oo....oooo.oo.ooo..ooo..", 2},
  };
  for (const auto& c : cases) {
    ForgetSolvedPositions();
    ExpectSound(BoardOf(c.board), c.pegs, "a hard board");
  }
}

TEST(BestFinish, APositionAskedAgainGetsTheSameJump) {
  // The table holds more after other searches, which could lead a new search to another jump.
  ForgetSolvedPositions();
  const BoardCells board = BoardOf("ooooo.oooo....oo.o.oooo...o.ooo.o....");
  const BestFinish first = FindBestFinish(board);
  BoardCells start;
  InitBoard(start);
  FindBestFinish(start);
  const BestFinish again = FindBestFinish(board);
  EXPECT_EQ(again.pegs, first.pegs);
  EXPECT_EQ(std::tuple(again.jump.row, again.jump.column, again.jump.direction),
            std::tuple(first.jump.row, first.jump.column, first.jump.direction));
}

TEST(BestFinish, AgreesWithAnExhaustiveSearchOnSmallBoards) {
  // Ends of two or three pegs played back a few jumps: boards of up to twelve pegs with every kind
  // of finish, whose whole tree of play is small enough to walk.
  std::mt19937 random(37);
  const std::vector<Hole> holes = AllHoles();
  for (int n = 0; n < 200; ++n) {
    std::vector<Hole> finish;
    for (int k = 0; k < 2 + n % 2; ++k) finish.push_back(holes[random() % holes.size()]);
    const BoardCells board = BuiltBackwards(finish, 3 + n % 7, random);
    std::unordered_map<std::uint64_t, int> settled;
    ExpectSound(board, Exhaustive(board, settled), "a small board");
  }
}

// The line is played out on the board with the board model's own rules: every jump legal, and
// the last leaves the line's pegs and no jump.
void ExpectPlayable(BoardCells board, const BestLine& line) {
  for (const SolverJump& jump : line.jumps) {
    ASSERT_TRUE(board[jump.row][jump.column] &&
                CanJump(board, jump.row, jump.column, jump.direction))
        << "jump from row " << int{jump.row} << " hole " << int{jump.column} << " on "
        << Picture(board);
    MakeJump(board, jump.row, jump.column, jump.direction);
  }
  EXPECT_EQ(CountPegs(board), line.pegs) << "the line ends with the pegs it names";
  EXPECT_TRUE(NoMoveLeft(board)) << "the line ends where no jump is left";
}

// The answers of the best-finish search, one position after the other from an empty table.
BestLine LineOfAnswers(BoardCells board) {
  ForgetSolvedPositions();
  BestFinish step = FindBestFinish(board);
  BestLine line{step.pegs, {}};
  for (; step.jump.direction != 0; step = FindBestFinish(board)) {
    line.jumps.push_back(step.jump);
    MakeJump(board, step.jump.row, step.jump.column, step.jump.direction);
  }
  return line;
}

std::vector<std::tuple<int, int, int>> Jumps(const BestLine& line) {
  std::vector<std::tuple<int, int, int>> jumps;
  for (const SolverJump& j : line.jumps) jumps.emplace_back(j.row, j.column, j.direction);
  return jumps;
}

TEST(BestLine, IsTheLineOfTheSearchsAnswersWhereTheSearchIsQuick) {
  // The start, boards of a few jumps, and hard boards that the search still settles soon.
  BoardCells start;
  InitBoard(start);
  std::mt19937 random(35);
  std::vector<BoardCells> boards = {start, BoardOf(kOnePegHardToFind[0]),
                                    BoardOf(kOnePegHardToFind[14]), BoardOf(kHardestFound[1])};
  for (int n = 0; n < 6; ++n) boards.push_back(BuiltBackwards({{4, 4}, {1, 1}}, 12, random));
  for (const BoardCells& board : boards) {
    SCOPED_TRACE(Picture(board));
    const BestLine expected = LineOfAnswers(board);
    for (const int threads : {1, 8}) {
      const BestLine line = FindBestLine(board, threads);
      EXPECT_EQ(line.pegs, expected.pegs) << threads << " threads";
      EXPECT_EQ(Jumps(line), Jumps(expected)) << threads << " threads";
    }
  }
}

// A hard board's line on one thread and on eight: the same, whichever of the search and the
// proof finishes first, and it plays to the board's best finish.
void ExpectSameLineOnAnyThreads(const char* text, int pegs) {
  SCOPED_TRACE(text);
  const BoardCells board = BoardOf(text);
  const BestLine one = FindBestLine(board, 1);
  const BestLine many = FindBestLine(board, 8);
  EXPECT_EQ(one.pegs, pegs);
  EXPECT_EQ(many.pegs, pegs);
  EXPECT_EQ(Jumps(one), Jumps(many));
  ExpectPlayable(board, one);
}

TEST(BestLine, OnBoardsWhereOnePegIsHardToFindIsTheSameOnAnyThreads) {
  for (const char* text : kOnePegHardToFind) ExpectSameLineOnAnyThreads(text, 1);
}

TEST(BestLine, OnBoardsWhereOnePegIsOutOfReachIsTheSameOnAnyThreads) {
  for (const char* text : kOnePegOutOfReach) ExpectSameLineOnAnyThreads(text, 2);
}

TEST(BestLine, OnTheHardestBoardsFoundIsTheSameOnAnyThreads) {
  // Their best finishes, as the search alone finds them.
  constexpr int kBest[] = {1, 1, 1, 1, 2, 2, 2, 1, 2, 1, 1, 2, 2, 2, 3, 3, 3, 3, 1, 2, 2, 2};
  static_assert(std::size(kBest) == std::size(kHardestFound));
  for (std::size_t i = 0; i < std::size(kBest); ++i) {
    ExpectSameLineOnAnyThreads(kHardestFound[i], kBest[i]);
  }
}

}  // namespace

// zelvara-solve run as a player runs it: the best finish and a line of jumps that reaches it, and
// a clear refusal of a position it cannot read.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>

#include "game/board.h"
#include "support/fixtures.h"

namespace {

struct ToolRun {
  int exitCode;
  std::string out, err;
};

ToolRun Solve(const std::string& arguments) {
  ScratchDir dir;
  const std::string tool = ToolPath("zelvara-solve");
  const std::string command = "'" + tool + "' " + arguments + " > out.txt 2> err.txt";
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, dir.Read("out.txt"), dir.Read("err.txt")};
}

// Plays a line such as "b2-d4 a3-c2" on the board by the game's rules; fails on a jump that is
// not legal there. Returns the pegs left.
int PlayLine(BoardCells board, int pegsLeft, const std::string& line) {
  std::istringstream jumps(line);
  std::string jump;
  while (jumps >> jump) {
    EXPECT_EQ(jump.size(), 5u) << jump;
    if (jump.size() != 5) break;
    std::uint8_t row = static_cast<std::uint8_t>(jump[0] - 'a' + 1);
    std::uint8_t column = static_cast<std::uint8_t>(jump[1] - '0');
    bool legal = false;
    for (std::uint8_t d = 1; d <= 6 && !legal; ++d) {
      std::uint8_t r = row, c = column;
      StepToLanding(r, c, d);
      if (r != jump[3] - 'a' + 1 || c != jump[4] - '0' || !IsOnBoard(row, column) ||
          !board[row][column] || !CanJump(board, row, column, d)) {
        continue;
      }
      MakeJump(board, row, column, d);
      --pegsLeft;
      legal = true;
    }
    EXPECT_TRUE(legal) << "the jump " << jump << " is not legal on the board it comes to";
    if (!legal) break;
  }
  EXPECT_TRUE(NoMoveLeft(board)) << "the line goes on to the end of the game";
  return pegsLeft;
}

TEST(SolveTool, FromTheStartTwoPegsAndALineThatGetsThere) {
  const ToolRun run = Solve("");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string first = "best finish: 2 pegs\n";
  ASSERT_EQ(run.out.substr(0, first.size()), first);
  BoardCells start;
  InitBoard(start);
  EXPECT_EQ(PlayLine(start, kStartPegs, run.out.substr(first.size())), 2);
}

// The 37 characters of a board, row by row.
std::string PositionText(const BoardCells& board) {
  std::string text;
  for (int r = 1; r <= 7; ++r) {
    for (int c = 1; c <= RowLength[r]; ++c) text += board[r][c] ? 'o' : '.';
  }
  return text;
}

TEST(SolveTool, FromAGivenPosition) {
  BoardCells twoOnTop{}, corners{}, allButOne{};
  twoOnTop[1][2] = twoOnTop[2][2] = true;
  for (const auto& [r, c] : {std::pair(1, 1), std::pair(1, 4), std::pair(4, 1), std::pair(7, 4)}) {
    corners[r][c] = true;
  }
  for (int r = 1; r <= 7; ++r) {
    for (int c = 1; c <= RowLength[r]; ++c) allButOne[r][c] = !(r == 4 && c == 5);
  }
  EXPECT_EQ(Solve(PositionText(twoOnTop)).out, "best finish: 1 peg\na2-c2\n");
  EXPECT_EQ(Solve(PositionText(corners)).out, "best finish: 4 pegs\nno jump is left\n");

  // The start with the empty hole moved right of the centre: one peg can be the finish.
  const ToolRun run = Solve(PositionText(allButOne));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string first = "best finish: 1 peg\n";
  ASSERT_EQ(run.out.substr(0, first.size()), first);
  EXPECT_EQ(PlayLine(allButOne, 36, run.out.substr(first.size())), 1);
}

TEST(SolveTool, RefusesAPositionItCannotReadWithAClearMessage) {
  const struct {
    const char* arguments;
    const char* message;
  } cases[] = {
      {"oooo", "37 characters"},
      {"ooooooooooooooooooooooooooooooooooooo.", "37 characters"},
      {"'oooooooooooooooooo oooooooooooooooooo'", "character 19"},
      {"oooooooooooooooooOxoooooooooooooooooo", "character 18"},
      {"oooooooooooooooooo.oooooooooooooooooo extra", "too many arguments"},
      // An option is named as such, even where it has the length of a position or follows one.
      {"-x", "unknown option '-x'"},
      {"-oooooooooooooooooo.ooooooooooooooooo", "unknown option"},
      {"oooooooooooooooooo.oooooooooooooooooo --verbose", "unknown option '--verbose'"},
      // A letter a UTF-8 terminal passes as two bytes is one character.
      {"ooooooooooooooooooooooooooooooooooo\xC3\xA9", "not 36"},
      {"oooooooooooooooooooooooooooooooooooo\xC3\xA9", "character 37 of the position is '\xC3\xA9'"},
  };
  for (const auto& c : cases) {
    const ToolRun run = Solve(c.arguments);
    EXPECT_EQ(run.exitCode, 2) << c.arguments;
    EXPECT_EQ(run.out, "") << c.arguments;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments << ": " << run.err;
  }
  for (const char* asked : {"--help", "oooo -h"}) {
    const ToolRun help = Solve(asked);
    EXPECT_EQ(help.exitCode, 0) << asked;
    EXPECT_NE(help.out.find("b2-d4"), std::string::npos) << "the help explains the notation";
  }
  const ToolRun version = Solve("--version");
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, "zelvara-solve " ZELVARA_VERSION "\n");
}

TEST(SolveTool, FailsWhenItsAnswerCannotBeWritten) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  const std::string tool = ToolPath("zelvara-solve");
  const int status = std::system(("'" + tool + "' > /dev/full 2> /dev/null").c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1) << "a full disk must not pass for a printed answer";
}

}  // namespace

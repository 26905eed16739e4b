// Tests of a game in progress as the bytes the page keeps: everything that makes the game goes
// back into it, the clock goes on from the seconds kept, and bytes that hold no game that goes on
// are refused.
#include "game/game.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <string>

#include "dos/clock.h"

namespace {

std::pair<int, int> Hole(int row, int column) { return {row, column}; }

// Two jumps into a game: the first down-right into the centre, the second from (3, 5) left into
// (3, 3), each pushed before it is made; the cursor on the peg that landed, selected, and the
// coach's hint shown.
Game TwoJumpsIn() {
  Game game;
  InitBoard(game.Board);
  game.PegsLeft = kStartPegs;
  game.undoAllowed = true;
  game.practiceMode = true;
  PushHistory(game.MoveHistory, game.Board, 4, 4);
  for (const SolverJump jump : {SolverJump{2, 2, kDownRight}, SolverJump{3, 5, kLeft}}) {
    PushHistory(game.MoveHistory, game.Board, jump.row, jump.column);
    MakeJump(game.Board, jump.row, jump.column, jump.direction);
    --game.PegsLeft;
  }
  game.CursorRow = 3;
  game.CursorCol = 3;
  game.selecting = true;
  game.shownHint = FindBestFinish(game.Board);
  return game;
}

class KeptGameTest : public ::testing::Test {
 protected:
  void SetUp() override { UseVirtualClock(12, 0, 0, 0); }
  void TearDown() override { UseRealClock(); }
};

TEST_F(KeptGameTest, TheBytesGiveTheGameBackWithItsClockGoingOn) {
  const Game game = TwoJumpsIn();
  const std::optional<Game> back = GameFromKeptBytes(KeptGameBytes(game, 75), 5);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->Board, game.Board);
  EXPECT_EQ(back->PegsLeft, 34);
  EXPECT_EQ(Hole(back->CursorRow, back->CursorCol), Hole(3, 3));
  EXPECT_TRUE(back->undoAllowed);
  EXPECT_TRUE(back->practiceMode);
  EXPECT_TRUE(back->selecting);
  ASSERT_TRUE(back->shownHint.has_value());
  const BestFinish hint = *game.shownHint;
  EXPECT_EQ(back->shownHint->pegs, hint.pegs);
  EXPECT_EQ(Hole(back->shownHint->jump.row, back->shownHint->jump.column),
            Hole(hint.jump.row, hint.jump.column));
  EXPECT_EQ(back->shownHint->jump.direction, hint.jump.direction);
  EXPECT_EQ(ElapsedSeconds(back->GameClock), 80) << "the seconds kept and those added";

  // The undo store leads back to the start, newest first.
  Game undone = *back;
  std::uint8_t row = 0, column = 0;
  BoardCells start;
  InitBoard(start);
  PopHistory(undone.MoveHistory, undone.Board, row, column);
  EXPECT_EQ(Hole(row, column), Hole(3, 5));
  PopHistory(undone.MoveHistory, undone.Board, row, column);
  EXPECT_EQ(undone.Board, start);
  EXPECT_EQ(Hole(row, column), Hole(2, 2));
  EXPECT_EQ(undone.MoveHistory.nextSlot, 2) << "the start position stays";

  // A normal game without a selection or a hint stays one.
  Game plain = TwoJumpsIn();
  plain.practiceMode = plain.selecting = plain.undoAllowed = false;
  plain.shownHint.reset();
  const std::optional<Game> plainBack = GameFromKeptBytes(KeptGameBytes(plain, 0), 0);
  ASSERT_TRUE(plainBack.has_value());
  EXPECT_FALSE(plainBack->practiceMode || plainBack->selecting || plainBack->undoAllowed);
  EXPECT_FALSE(plainBack->shownHint.has_value());
}

TEST_F(KeptGameTest, TheClockGoesOnAcrossMidnight) {
  UseVirtualClock(0, 0, 3, 0);
  const std::optional<Game> back = GameFromKeptBytes(KeptGameBytes(TwoJumpsIn(), 10), 0);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(ElapsedSeconds(back->GameClock), 10);
}

TEST_F(KeptGameTest, BytesThatHoldNoGameThatGoesOnAreRefused) {
  const std::string good = KeptGameBytes(TwoJumpsIn(), 75);
  const auto cell = [](int row, int column) { return 1 + (row - 1) * 7 + (column - 1); };
  const std::size_t seconds = good.size() - 4;
  const struct {
    const char* what;
    std::function<void(std::string&)> change;
  } cases[] = {
      {"another layout", [](std::string& b) { b[0] = 2; }},
      {"nothing", [](std::string& b) { b.clear(); }},
      {"cut short", [](std::string& b) { b.pop_back(); }},
      {"a byte more", [](std::string& b) { b += '\0'; }},
      {"a peg beyond a row", [&](std::string& b) { b[cell(1, 5)] = 1; }},
      {"a flag that is no flag", [&](std::string& b) { b[cell(1, 1)] = 2; }},
      {"a count that is not the board's", [](std::string& b) { b[50] = 35; }},
      {"the cursor off the board", [](std::string& b) {
         b[51] = 1;
         b[52] = 5;
       }},
      {"a selection on an empty hole", [](std::string& b) { b[52] = 4; }},
      {"a hint that is no jump", [](std::string& b) { b[58] = 2, b[59] = 2; }},
      {"an undo store that skips a jump", [](std::string& b) { b[61] = 2; }},
      {"an undo store's cursor off the board", [](std::string& b) { b[62 + 49] = 0; }},
      {"a day of seconds (86400)", [&](std::string& b) {
         b.replace(seconds, 4, std::string("\x80\x51\x01\x00", 4));
       }},
  };
  for (const auto& c : cases) {
    std::string bytes = good;
    c.change(bytes);
    EXPECT_FALSE(GameFromKeptBytes(bytes, 0).has_value()) << c.what;
  }

  // A game with no jump left has ended, and is not kept to go on with.
  Game ended = TwoJumpsIn();
  ended.Board = {};
  ended.Board[1][1] = true;
  ended.PegsLeft = 1;
  ended.selecting = false;
  ended.shownHint.reset();
  ended.MoveHistory.nextSlot = 37;
  for (int slot = 1; slot < 37; ++slot) ended.MoveHistory.slots[slot] = {ended.Board, 1, 1};
  EXPECT_FALSE(GameFromKeptBytes(KeptGameBytes(ended, 0), 0).has_value());
}

}  // namespace

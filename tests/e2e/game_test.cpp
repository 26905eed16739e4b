// The real program run headless through whole games: the board as the player sees it at each
// key, the result that reaches the hiscore file, and how the program ends.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "display/board_view.h"
#include "display/frame.h"
#include "game/board.h"
#include "platform/graph.h"
#include "settings/language.h"
#include "support/fixtures.h"
#include "support/game_support.h"
#include "support/hiscore_support.h"

namespace {

const std::string kDown("\0P", 2);
// From a fresh menu: six Downs to the exit item, and Enter.
const std::string kExit = kDown + kDown + kDown + kDown + kDown + kDown + "\r";

ScreenPixels Frame(const GameDir& game, int n) {
  char name[16];
  std::snprintf(name, sizeof name, "%04d.png", n);
  return ReadIndexedPng(game.path() / "frames" / name);
}

// The pegs a screen shows: holes whose centre pixel is the white of a peg.
BoardCells PegsOnScreen(const ScreenPixels& screen) {
  ComputeHoleCenters();
  BoardCells shown{};
  for (int r = 1; r <= 7; ++r) {
    for (int c = 1; c <= RowLength[r]; ++c) {
      const ScreenPoint p = HoleCenter[r][c];
      shown[r][c] = screen[p.y * kScreenWidth + p.x] == 31;
    }
  }
  return shown;
}

// The status panel between its two dividers as DrawPegCount draws it in English with this count.
ScreenPixels ExpectedPanel(int count) {
  GameDir dir;
  LoadLanguage("lng\\english.lng");
  OpenTestScreen();
  SetFontFolder("drv");
  DrawPegCount(static_cast<std::uint8_t>(count));
  return Screen();
}

bool SamePanel(const ScreenPixels& a, const ScreenPixels& b) {
  for (int y = 101; y < 300; ++y) {
    for (int x = 1; x < 200; ++x) {
      if (a[y * kScreenWidth + x] != b[y * kScreenWidth + x]) return false;
    }
  }
  return true;
}

int RingPixels(const ScreenPixels& screen, int row, int column, int color) {
  ComputeHoleCenters();
  const ScreenPoint p = HoleCenter[row][column];
  return CountPixels(screen, p.x - 16, p.y - 16, p.x + 16, p.y + 16, color);
}

TEST(GameRun, AWholeGameDownToTwoPegsReachesTheHiscoreTable) {
  GameDir game;
  game.SetDriver("frames = frames\n");
  const std::string play = KeysForJumps(kTwoPegGame);
  // Menu item 1, the game, one key over the final board, the name, a key to leave the table, exit.
  game.SetKeys("\r" + play + "k" + "Ann\r" + "k" + kExit);
  const RunResult run = game.Run();
  ASSERT_EQ(run.exitCode, 0) << run.output;

  // Frame 1 is the menu; frame 2 the fresh board.
  const ScreenPixels start = Frame(game, 2);
  InitBoard();
  EXPECT_EQ(PegsOnScreen(start), Board);
  EXPECT_GT(RingPixels(start, 4, 4, 7), 60) << "the grey cursor ring on the empty centre";
  EXPECT_TRUE(SamePanel(start, ExpectedPanel(36)));

  // The first jump: two cursor keys, Enter (a red ring), the direction.
  const Jump first = kTwoPegGame[0];
  const std::string firstKeys = KeysForJumps({first});
  const int selected = 2 + static_cast<int>(firstKeys.size()) - 1;
  EXPECT_GT(RingPixels(Frame(game, selected), first.row, first.column, 4), 60);
  const ScreenPixels afterFirst = Frame(game, selected + 1);
  EXPECT_EQ(RingPixels(afterFirst, first.row, first.column, 4), 0);
  EXPECT_GT(RingPixels(afterFirst, 4, 4, 1), 60) << "the blue cursor on the landing peg";
  EXPECT_TRUE(SamePanel(afterFirst, ExpectedPanel(35)));

  // The final board, on the screen while the game waits for its last key.
  const ScreenPixels last = Frame(game, 2 + static_cast<int>(play.size()));
  BoardCells expected{};
  expected[4][1] = expected[3][5] = true;
  EXPECT_EQ(PegsOnScreen(last), expected);
  EXPECT_TRUE(SamePanel(last, ExpectedPanel(2)));
  EXPECT_EQ(CountPixels(last, 201, 1, 638, 478, 31), 2) << "two pegs, nothing else white";

  // One second per key of the game; the key over the final board does not count.
  EXPECT_EQ(Scrambled(game.Read("hiscore.dat")),
            PlainTable({{"Ann", 2, static_cast<std::int32_t>(play.size())}}));
}

TEST(GameRun, PracticeModeUndoesToTheStartAndRecordsNothing) {
  GameDir game;
  game.SetDriver("frames = frames\n");
  const std::string play = KeysForJumps({kTwoPegGame.begin(), kTwoPegGame.begin() + 4});
  // Four jumps, four undos and one more, Esc, a key over the board, exit.
  game.SetKeys("\r" + play + "\b\b\b\b\b" + "\x1b" + "k" + kExit);
  const RunResult run = game.Run({"vexil"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The wait for Esc, after the undos.
  const ScreenPixels undone = Frame(game, 2 + static_cast<int>(play.size()) + 5);
  InitBoard();
  EXPECT_EQ(PegsOnScreen(undone), Board) << "back to the start position";
  EXPECT_GT(RingPixels(undone, kTwoPegGame[0].row, kTwoPegGame[0].column, 1), 60)
      << "the cursor on the hole the first jump started from";
  EXPECT_TRUE(SamePanel(undone, ExpectedPanel(36)));
  // Esc, like any key bound to no direction, redraws the cursor hole without its ring, and
  // nothing draws it again over the final board.
  const ScreenPixels last = Frame(game, 2 + static_cast<int>(play.size()) + 6);
  EXPECT_EQ(PegsOnScreen(last), Board);
  EXPECT_EQ(RingPixels(last, kTwoPegGame[0].row, kTwoPegGame[0].column, 1), 0);
  if (game.Exists("hiscore.dat")) {
    EXPECT_EQ(Scrambled(game.Read("hiscore.dat")), PlainTable({})) << "no result recorded";
  }
}

TEST(GameRun, EscEndsTheGameAndTheKeysRunningOutEndWith255) {
  GameDir game;
  game.SetKeys("\r\x1b");  // the game ends; the keys run out over the final board
  const RunResult run = game.Run();
  EXPECT_EQ(run.exitCode, 255) << run.output;
  InitBoard();
  EXPECT_EQ(PegsOnScreen(game.Screenshot()), Board);
}

}  // namespace

// The real program run headless through whole games: the board as the player sees it at each
// key, the result that reaches the hiscore file, and how the program ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "console/graph.h"
#include "display/board_view.h"
#include "display/frame.h"
#include "game/board.h"
#include "settings/language.h"
#include "support/fixtures.h"
#include "support/game_support.h"
#include "support/hiscore_support.h"
#include "support/keys.h"

namespace {

// From a fresh menu: six Downs to the exit item, and Enter.
const std::string kExit = ChooseMenuItem(kExitItem);

ScreenPixels Frame(const GameDir& game, int n) {
  char name[16];
  std::snprintf(name, sizeof name, "%04d.png", n);
  return ReadIndexedPng(game.path() / "frames" / name);
}

BoardCells StartBoard() {
  BoardCells board;
  InitBoard(board);
  return board;
}

// The pegs a screen shows: holes whose centre pixel is the white of a peg.
BoardCells PegsOnScreen(const ScreenPixels& screen) {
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
  DrawPegCount(static_cast<std::uint8_t>(count), false);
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
  const ScreenPoint p = HoleCenter[row][column];
  return CountPixels(screen, p.x - 16, p.y - 16, p.x + 16, p.y + 16, color);
}

TEST(GameRun, AWholeGameDownToTwoPegsReachesTheHiscoreTable) {
  GameDir game;
  game.SetDriver("frames = frames\n");
  const std::string play = TwoPegGameKeys();
  // Menu item 1, the game, one key over the final board, the name, a key to leave the table, exit.
  game.SetKeys("\r" + play + "k" + "Ann\r" + "k" + kExit);
  const RunResult run = game.Run();
  ASSERT_EQ(run.exitCode, 0) << run.output;

  // Frame 1 is the menu; frame 2 the fresh board.
  const ScreenPixels start = Frame(game, 2);
  EXPECT_EQ(PegsOnScreen(start), StartBoard());
  EXPECT_GT(RingPixels(start, 4, 4, 7), 60) << "the grey cursor ring on the empty centre";
  EXPECT_TRUE(SamePanel(start, ExpectedPanel(36)));

  // The first jump: two cursor keys, Enter (a red ring), the direction.
  const Jump first = TwoPegGame()[0];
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
  const std::string play = KeysForJumps({TwoPegGame().begin(), TwoPegGame().begin() + 4});
  // Four jumps, four undos and one more, Esc, a key over the board, exit.
  game.SetKeys("\r" + play + "\b\b\b\b\b" + "\x1b" + "k" + kExit);
  const RunResult run = game.Run({"vexil"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The wait for Esc, after the undos.
  const ScreenPixels undone = Frame(game, 2 + static_cast<int>(play.size()) + 5);
  EXPECT_EQ(PegsOnScreen(undone), StartBoard()) << "back to the start position";
  EXPECT_GT(RingPixels(undone, TwoPegGame()[0].row, TwoPegGame()[0].column, 1), 60)
      << "the cursor on the hole the first jump started from";
  EXPECT_TRUE(SamePanel(undone, ExpectedPanel(36)));
  // Esc, like any key bound to no direction, redraws the cursor hole without its ring, and
  // nothing draws it again over the final board.
  const ScreenPixels last = Frame(game, 2 + static_cast<int>(play.size()) + 6);
  EXPECT_EQ(PegsOnScreen(last), StartBoard());
  EXPECT_EQ(RingPixels(last, TwoPegGame()[0].row, TwoPegGame()[0].column, 1), 0);
  if (game.Exists("hiscore.dat")) {
    EXPECT_EQ(Scrambled(game.Read("hiscore.dat")), PlainTable({})) << "no result recorded";
  }
}

TEST(GameRun, PracticeModeTakesTheDeadEndsJumpBackWithBackspace) {
  GameDir game;
  game.SetDriver("frames = frames\n");
  const std::string play = TwoPegGameKeys();
  const Jump last = TwoPegGame().back();
  // The whole game, Backspace over the final board, the last jump again, a key, exit.
  game.SetKeys("\r" + play + "\b" + KeysForJumps({last}, last.row, last.column) + "k" + kExit);
  const RunResult run = game.Run({"vexil"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The screen of the key after Backspace: the board before the last jump, the cursor on its peg.
  BoardCells before = StartBoard();
  for (const Jump& j : std::vector<Jump>(TwoPegGame().begin(), TwoPegGame().end() - 1)) {
    MakeJump(before, static_cast<std::uint8_t>(j.row), static_cast<std::uint8_t>(j.column),
             static_cast<std::uint8_t>(j.direction));
  }
  const ScreenPixels undone = Frame(game, 2 + static_cast<int>(play.size()) + 1);
  EXPECT_EQ(PegsOnScreen(undone), before);
  EXPECT_GT(RingPixels(undone, last.row, last.column, 1), 60);
  if (game.Exists("hiscore.dat")) {
    EXPECT_EQ(Scrambled(game.Read("hiscore.dat")), PlainTable({})) << "no result recorded";
  }
}

TEST(GameRun, EscEndsTheGameAndTheKeysRunningOutEndWith255) {
  GameDir game;
  game.SetKeys("\r\x1b");  // the game ends; the keys run out over the final board
  const RunResult run = game.Run();
  EXPECT_EQ(run.exitCode, 255) << run.output;
  EXPECT_EQ(PegsOnScreen(game.Screenshot()), StartBoard());
}

// The coach of practice mode, as the player sees it.

// The jump the coach rings on a screen: the ringed peg, and the direction in which the ringed
// empty hole lies two steps away. Fails the test unless there are exactly those two rings.
Jump HintOnScreen(const ScreenPixels& screen) {
  const BoardCells pegs = PegsOnScreen(screen);
  std::vector<std::pair<int, int>> pegRings, holeRings;
  for (int r = 1; r <= 7; ++r) {
    for (int c = 1; c <= RowLength[r]; ++c) {
      const ScreenPoint p = HoleCenter[r][c];
      if (CountPixels(screen, p.x - 20, p.y - 20, p.x + 20, p.y + 20, kYellow) < 150) continue;
      (pegs[r][c] ? pegRings : holeRings).emplace_back(r, c);
    }
  }
  EXPECT_EQ(pegRings.size(), 1u) << "one yellow ring on a peg";
  EXPECT_EQ(holeRings.size(), 1u) << "one yellow ring on an empty hole";
  if (pegRings.size() != 1 || holeRings.size() != 1) return {0, 0, 0};
  const auto [row, column] = pegRings[0];
  for (std::uint8_t d = 1; d <= 6; ++d) {
    std::uint8_t r = static_cast<std::uint8_t>(row), c = static_cast<std::uint8_t>(column);
    StepToLanding(r, c, d);
    if (std::pair<int, int>(r, c) == holeRings[0]) return {row, column, d};
  }
  ADD_FAILURE() << "the two rings are no jump apart";
  return {0, 0, 0};
}

TEST(Coach, FollowingTheHintsFromTheStartEndsWithTwoPegs) {
  GameDir game;
  std::vector<Jump> played;
  std::string keys;
  int cursorRow = 4, cursorColumn = 4;
  while (played.size() < 34) {
    game.SetKeys("\r" + keys + kF1Key);
    ASSERT_EQ(game.Run({"vexil"}).exitCode, 255);
    const ScreenPixels screen = game.Screenshot();
    if (played.empty()) {
      EXPECT_EQ(PegsOnScreen(screen), StartBoard()) << "F1 at the start moves nothing";
      EXPECT_TRUE(SamePanel(screen, ExpectedPanel(36))) << "two pegs are in reach";
    }
    const Jump hint = HintOnScreen(screen);
    ASSERT_NE(hint.direction, 0) << "after " << played.size() << " jumps";
    keys += KeysForJumps({hint}, cursorRow, cursorColumn);
    played.push_back(hint);
    auto r = static_cast<std::uint8_t>(hint.row), c = static_cast<std::uint8_t>(hint.column);
    StepToLanding(r, c, static_cast<std::uint8_t>(hint.direction));
    cursorRow = r;
    cursorColumn = c;
  }
  // The last hinted jump ended the game: one key leaves the final board, and the menu exits.
  game.SetKeys("\r" + keys);
  ASSERT_EQ(game.Run({"vexil"}).exitCode, 255);
  int pegs = 0;
  for (const auto& row : PegsOnScreen(game.Screenshot())) {
    pegs += static_cast<int>(std::count(row.begin(), row.end(), true));
  }
  EXPECT_EQ(pegs, 2);
  game.SetKeys("\r" + keys + "k" + kExit);
  EXPECT_EQ(game.Run({"vexil"}).exitCode, 0) << "the game was over";
}

TEST(Coach, OutsidePracticeModeF1ChangesNoPixel) {
  GameDir game;
  // A clock that stands still, so that the time figure is the same in both runs.
  game.Write("drv/svga256.drv", "output = headless\nkeys = keys.bin\nscreenshot = screen.png\n"
                                "clock = 12:00:00\n");
  game.SetKeys("\rd");
  ASSERT_EQ(game.Run().exitCode, 255);
  const ScreenPixels without = game.Screenshot();
  game.SetKeys("\rd" + kF1Key);
  ASSERT_EQ(game.Run().exitCode, 255);
  EXPECT_TRUE(SameScreen(game.Screenshot(), without));
  // The same keys in practice mode do show the hint.
  game.SetKeys("\rd" + kF1Key);
  ASSERT_EQ(game.Run({"vexil"}).exitCode, 255);
  EXPECT_GT(CountPixels(game.Screenshot(), 201, 1, 638, 478, kYellow), 300);
}

}  // namespace

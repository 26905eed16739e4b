// Tests of a whole game driven through queued keys and the virtual clock: cursor moves,
// selection, jumps, the undo rules of both modes, the end of a game and what it hands on, and
// the hint of practice mode.
#include "shell/play.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/keyboard.h"
#include "display/board_view.h"
#include "dos/clock.h"
#include "game/board.h"
#include "game/solver.h"
#include "settings/settings.h"
#include "support/fixtures.h"
#include "support/game_support.h"
#include "support/keys.h"

namespace {

std::vector<std::pair<int, int>> recorded;  // pegs and seconds of every finished game

// The board after the given jumps from the start position.
BoardCells BoardAfter(const std::vector<Jump>& jumps) {
  BoardCells b{};
  for (int r = 1; r <= 7; ++r) {
    for (int c = 1; c <= RowLength[r]; ++c) b[r][c] = true;
  }
  b[4][4] = false;
  for (const Jump& j : jumps) {
    MakeJump(b, static_cast<std::uint8_t>(j.row), static_cast<std::uint8_t>(j.column),
             static_cast<std::uint8_t>(j.direction));
  }
  return b;
}

std::vector<Jump> FirstJumps(int n) {
  return {TwoPegGame().begin(), TwoPegGame().begin() + n};
}

class PlayGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OpenTestScreen();
    UseVirtualClock(12, 0, 0, 1);
    UseTestDirectionKeys();
    SetMode(false);
    recorded.clear();
  }
  void TearDown() override { UseRealClock(); }

  void SetMode(bool practice) { game.practiceMode = practice; }

  // Plays the keys; the game is still running when they run out (exit 255) unless it ended.
  std::optional<int> Play(const std::string& keys) {
    QueueKeys(keys);
    return ExitCodeOf([this] {
      const GameResult result = PlayGame(game);
      recorded.emplace_back(result.pegs, result.seconds);
    });
  }

  std::pair<int, int> Cursor() const { return {game.CursorRow, game.CursorCol}; }

  Game game;  // the game the keys are played in, looked at afterwards
};

TEST_F(PlayGameTest, UndoRules) {
  const Jump a = TwoPegGame()[0], b = TwoPegGame()[1];
  const std::string ab = KeysForJumps({a, b});
  const struct {
    const char* what;
    bool practice;
    std::string keys;
    int jumpsLeftStanding;  // of TwoPegGame()
    std::pair<int, int> cursor;
  } cases[] = {
      {"Backspace before the first jump does nothing", false, "\b", 0, {4, 4}},
      {"Backspace before the first jump does nothing in practice mode too", true, "\b\b", 0,
       {4, 4}},
      {"an undo takes the last jump back, the cursor to its start hole", false, ab + "\b", 1,
       {b.row, b.column}},
      {"two undos in a row: the second is refused", false, ab + "\b\b", 1, {b.row, b.column}},
      {"a cancelled selection allows the next undo", false, ab + "\b\r\r\b", 0,
       {a.row, a.column}},
      {"a jump allows the next undo", false,
       ab + "\b" + KeysForJumps({b}, b.row, b.column) + "\b", 1, {b.row, b.column}},
      {"the start position is never undone", false, KeysForJumps({a}) + "\b\r\r\b", 0,
       {a.row, a.column}},
      {"practice mode: undos in a row", true, KeysForJumps(FirstJumps(5)) + "\b\b\b", 2,
       {TwoPegGame()[2].row, TwoPegGame()[2].column}},
      {"practice mode: five undos restore the start", true,
       KeysForJumps(FirstJumps(5)) + "\b\b\b\b\b", 0, {a.row, a.column}},
      {"practice mode: a sixth undo does nothing", true,
       KeysForJumps(FirstJumps(5)) + "\b\b\b\b\b\b", 0, {a.row, a.column}},
  };
  for (const auto& c : cases) {
    SetUp();
    SetMode(c.practice);
    EXPECT_EQ(Play(c.keys), 255) << c.what << ": the game goes on";
    EXPECT_EQ(game.Board, BoardAfter(FirstJumps(c.jumpsLeftStanding))) << c.what;
    EXPECT_EQ(game.PegsLeft, 36 - c.jumpsLeftStanding) << c.what;
    EXPECT_EQ(Cursor(), c.cursor) << c.what;
  }
}

TEST_F(PlayGameTest, CursorMovesOverHolesOnlyAndStopsAtTheEdge) {
  const struct {
    std::string keys;
    std::pair<int, int> cursor;
  } cases[] = {
      {"ddd", {4, 7}},  {"dddd", {4, 7}}, {"aaaa", {4, 1}}, {"wwww", {1, 1}},
      {"eeee", {1, 4}}, {"eeed", {1, 4}}, {"xxxx", {7, 4}}, {"zzzz", {7, 1}},
      {"zzzd", {7, 2}}, {"zzza", {7, 1}}, {"xxxd", {7, 4}}, {"wwwa", {1, 1}},
      {"ek", {3, 4}},   // a key bound to no direction leaves the cursor
      {"\r", {4, 4}},   // Enter on the empty centre selects nothing...
      {"\rd", {4, 5}},  // ...so the next key moves the cursor
  };
  for (const auto& c : cases) {
    SetUp();
    EXPECT_EQ(Play(c.keys), 255) << c.keys;
    EXPECT_EQ(Cursor(), c.cursor) << "keys \"" << c.keys << "\"";
    EXPECT_EQ(game.Board, BoardAfter({})) << c.keys;
  }
}

TEST_F(PlayGameTest, DuringASelectionOnlyEnterOrALegalJumpEndsTheWait) {
  // After the first jump the peg lands on (4, 4), which has no jump of its own. Selected, it
  // passes over Esc, Backspace (an undo would be allowed otherwise), a key bound to nothing and
  // two illegal directions.
  const std::string jumped = KeysForJumps({TwoPegGame()[0]});
  EXPECT_EQ(Play(jumped + "\r\x1b\bkwd"), 255);
  EXPECT_EQ(game.Board, BoardAfter(FirstJumps(1)));
  EXPECT_EQ(game.PegsLeft, 35);
  EXPECT_TRUE(recorded.empty()) << "Esc during a selection must not end the game";
  // Enter still ends that wait, and Backspace then undoes.
  SetUp();
  EXPECT_EQ(Play(jumped + "\r\x1b\bkwd\r\b"), 255);
  EXPECT_EQ(game.Board, BoardAfter({}));
  // A legal direction ends the wait too: (4, 2) passes over the illegal left and jumps right.
  SetUp();
  EXPECT_EQ(Play("aa\r\x1b\bkad"), 255);
  EXPECT_EQ(game.Board, BoardAfter({{4, 2, kRight}}));
  EXPECT_EQ(game.PegsLeft, 35);
  EXPECT_EQ(Cursor(), std::pair(4, 4)) << "the cursor follows the peg to its landing hole";
}

TEST_F(PlayGameTest, AKeyBoundToTwoDirectionsTakesBothStepsAndChoosesTheHigherToJump) {
  // One key for up-right and down-right: from (1, 1) the first step leaves the board, the second
  // comes back onto it at (1, 2).
  DirectionKeys[kUpRight] = DirectionKeys[kDownRight] = 'q';
  EXPECT_EQ(Play("wwwq"), 255);
  EXPECT_EQ(Cursor(), std::pair(1, 2));
  SetUp();
  DirectionKeys[kUpRight] = DirectionKeys[kDownRight] = 'q';
  EXPECT_EQ(Play("q"), 255);
  EXPECT_EQ(Cursor(), std::pair(4, 5)) << "(4, 4) up-right to (3, 4), then down-right";

  // One key for right and left. At (4, 2) right is legal but left is not: the key chooses left
  // and is passed over. At (4, 6) it chooses left, which is legal.
  SetUp();
  DirectionKeys[kRight] = DirectionKeys[kLeft] = 'q';
  EXPECT_EQ(Play("aa\rq"), 255);
  EXPECT_EQ(game.Board, BoardAfter({}));
  SetUp();
  DirectionKeys[kRight] = DirectionKeys[kLeft] = 'q';
  EXPECT_EQ(Play("exex\rq"), 255);
  EXPECT_EQ(game.Board, BoardAfter({{4, 6, kLeft}}));
  EXPECT_EQ(Cursor(), std::pair(4, 4));
}

TEST_F(PlayGameTest, EscAsTheFirstKeyHandsOn36PegsAndTheSecondsBeforeTheLastKey) {
  // A minute passes at every key read; the one spent over the final board does not count.
  UseVirtualClock(12, 0, 0, 60);
  EXPECT_EQ(Play(std::string("\x1b\0Hk", 4)), std::nullopt);
  EXPECT_EQ(recorded, (std::vector<std::pair<int, int>>{{36, 60}}));
  // Esc, bound to no direction, redrew the cursor hole without its ring before the game ended.
  EXPECT_EQ(CountScreenPixels(418 - 16, 230 - 16, 418 + 16, 230 + 16, 7), 0);
  // The key that ended the wait was extended, and was taken whole.
  EXPECT_EQ(ReadKey(), 'k');
}

TEST_F(PlayGameTest, TheJumpThatLeavesNoJumpEndsTheGameAtOnce) {
  const std::string keys = TwoPegGameKeys();
  // One more key ends the wait over the final board; had the game not ended, it would be read as
  // a move and the keys would run out.
  EXPECT_EQ(Play(keys + "k"), std::nullopt);
  EXPECT_EQ(game.PegsLeft, 2);
  EXPECT_EQ(game.Board, BoardAfter(TwoPegGame()));
  // One second per key read, the final wait not counted.
  EXPECT_EQ(recorded, (std::vector<std::pair<int, int>>{{2, static_cast<int>(keys.size())}}));
}

TEST_F(PlayGameTest, BackspaceOnTheFinalBoardTakesTheLastJumpBackInPracticeModeOnly) {
  const std::string end = TwoPegGameKeys();
  const Jump last = TwoPegGame().back();
  const struct {
    const char* what;
    bool practice;
    std::string keys;
    std::optional<int> exitCode;  // 255: the game goes on when the keys run out
    int jumpsStanding;            // of TwoPegGame()
    std::pair<int, int> cursor;
  } cases[] = {
      {"practice mode: the dead end's jump is taken back", true, end + "", 255, 33,
       {last.row, last.column}},
      {"practice mode: then the undo store goes on back", true, end + "", 255, 31,
       {TwoPegGame()[31].row, TwoPegGame()[31].column}},
      {"practice mode: the same jump ends the game again", true,
       end + "" + KeysForJumps({last}, last.row, last.column) + "k", std::nullopt, 34,
       {0, 0}},
      {"practice mode: another key ends it", true, end + "k", std::nullopt, 34, {0, 0}},
      {"practice mode: after Esc, Backspace only ends the wait", true,
       KeysForJumps(FirstJumps(3)) + "", std::nullopt, 3, {0, 0}},
      {"a normal game ends on Backspace as on any key", false, end + "", std::nullopt, 34,
       {0, 0}},
  };
  for (const auto& c : cases) {
    SetUp();
    SetMode(c.practice);
    EXPECT_EQ(Play(c.keys), c.exitCode) << c.what;
    EXPECT_EQ(game.Board, BoardAfter(FirstJumps(c.jumpsStanding))) << c.what;
    EXPECT_EQ(game.PegsLeft, 36 - c.jumpsStanding) << c.what;
    if (c.exitCode) {
      EXPECT_EQ(Cursor(), c.cursor) << c.what;
    }
    EXPECT_EQ(recorded.size(), c.exitCode ? 0u : 1u) << c.what;
  }
}

TEST_F(PlayGameTest, EscEndsAGameInPracticeModeTooAndHandsOnThePegsLeft) {
  SetMode(true);
  EXPECT_EQ(Play(KeysForJumps(FirstJumps(3)) + "\x1b" + "k"), std::nullopt);
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0].first, 33);
}

TEST_F(PlayGameTest, TheRingsOnTheScreen) {
  const ScreenPoint p = {308, 230};  // (4, 2)
  // A selected peg shows the red ring.
  EXPECT_EQ(Play("aa\r"), 255);
  EXPECT_GT(CountScreenPixels(p.x - 16, p.y - 16, p.x + 16, p.y + 16, 4), 60);
  // A cancel covers it with the blue cursor ring.
  SetUp();
  EXPECT_EQ(Play("aa\r\r"), 255);
  EXPECT_EQ(CountScreenPixels(p.x - 16, p.y - 16, p.x + 16, p.y + 16, 4), 0);
  EXPECT_GT(CountScreenPixels(p.x - 16, p.y - 16, p.x + 16, p.y + 16, 1), 60);
  // Moving on redraws the hole without the ring; the empty centre shows the light grey ring.
  SetUp();
  EXPECT_EQ(Play("aa\r\rdd"), 255);
  EXPECT_EQ(CountScreenPixels(p.x - 17, p.y - 17, p.x + 17, p.y + 17, 1), 0);
  EXPECT_GT(CountScreenPixels(418 - 16, 230 - 16, 418 + 16, 230 + 16, 7), 60);
  EXPECT_EQ(GetPixel(p.x, p.y), 31) << "the peg at (4, 2) is drawn again";
}

TEST_F(PlayGameTest, AKeptGameGoesOnAsTheGameWouldHave) {
  UseVirtualClock(12, 0, 0, 0);  // the time figure stays, so screens compare whole
  const std::string three = KeysForJumps(FirstJumps(3));
  const Jump next = TwoPegGame()[3];
  const std::string fourth = KeysForJumps({next}, TwoPegGame()[2].row, TwoPegGame()[2].column);
  const struct {
    const char* what;
    bool practice;
    std::string before, after;  // the keys before the game is kept, and after it goes on
  } cases[] = {
      {"between two jumps", false, three, fourth + "d"},
      {"a peg selected", false, three + fourth.substr(0, fourth.size() - 1),
       fourth.substr(fourth.size() - 1)},
      {"an undo taken, the next refused", false, three + "\b", "\bd"},
      {"a hint on the board", true, three + kF1Key, "e"},
  };
  for (const auto& c : cases) {
    SetUp();
    UseVirtualClock(12, 0, 0, 0);
    SetMode(c.practice);
    OpenTestScreen();
    ASSERT_EQ(Play(c.before + c.after), 255) << c.what;
    const ScreenPixels whole = Screen();
    const Game played = game;

    SetUp();
    UseVirtualClock(12, 0, 0, 0);
    SetMode(c.practice);
    ASSERT_EQ(Play(c.before), 255) << c.what;
    std::optional<Game> kept = GameFromKeptBytes(KeptGameBytes(game, 0), 0);
    ASSERT_TRUE(kept.has_value()) << c.what;
    OpenTestScreen();
    QueueKeys(c.after);
    EXPECT_EQ(ExitCodeOf([&] { GoOnWithGame(*kept); }), 255) << c.what;
    EXPECT_TRUE(SameScreen(whole, Screen())) << c.what;
    EXPECT_EQ(kept->Board, played.Board) << c.what;
    EXPECT_EQ(std::pair(kept->CursorRow, kept->CursorCol),
              std::pair(played.CursorRow, played.CursorCol))
        << c.what;
  }
}

// The coach of practice mode: F1 (0, then 59) rings the peg to move and its landing hole.
class HintTest : public PlayGameTest {
 protected:
  void SetUp() override {
    PlayGameTest::SetUp();
    UseVirtualClock(12, 0, 0, 0);  // the time figure stays, so screens compare whole
    SetMode(true);
  }
  ScreenPixels ScreenAfter(const std::string& keys) {
    OpenTestScreen();
    EXPECT_EQ(Play(keys), 255) << "the game goes on";
    return Screen();
  }
  static int Yellow(int x1, int y1, int x2, int y2) {
    return CountScreenPixels(x1, y1, x2, y2, kYellow);
  }
  static int YellowAround(int row, int column) {
    const ScreenPoint p = HoleCenter[row][column];
    return Yellow(p.x - 20, p.y - 20, p.x + 20, p.y + 20);
  }
  static std::pair<int, int> Landing(const SolverJump& j) {
    std::uint8_t r = j.row, c = j.column;
    StepToLanding(r, c, j.direction);
    return {r, c};
  }
};

// Fourteen jumps after which two pegs are out of reach: three is the best finish left.
const std::vector<Jump> kSpoiled = {
    {4, 6, 6}, {2, 5, 5}, {6, 4, 2}, {5, 4, 2}, {4, 3, 3}, {2, 2, 4}, {2, 3, 3},
    {3, 1, 3}, {3, 6, 5}, {6, 2, 3}, {5, 2, 1}, {3, 4, 3}, {6, 4, 2}, {5, 3, 2},
};

TEST_F(HintTest, F1RingsTheHintedJumpInYellowUntilTheNextKey) {
  ScreenAfter(kF1Key);
  const BestFinish hint = FindBestFinish(BoardAfter({}));
  const auto [row, column] = Landing(hint.jump);
  EXPECT_EQ(game.Board, BoardAfter({})) << "a hint moves nothing";
  EXPECT_EQ(Cursor(), std::pair(4, 4));
  EXPECT_GT(YellowAround(hint.jump.row, hint.jump.column), 150) << "the peg to move";
  EXPECT_GT(YellowAround(row, column), 150) << "the hole it lands in";
  EXPECT_EQ(Yellow(0, 0, 639, 479),
            YellowAround(hint.jump.row, hint.jump.column) + YellowAround(row, column))
      << "nothing else is yellow";
  EXPECT_EQ(Yellow(12, 212, 190, 290), 0) << "the best finish is in reach: the count stays";

  // The next key takes the rings away and leaves the screen as that key alone would have.
  const ScreenPixels withHint = ScreenAfter(kF1Key + "d");
  SetUp();
  EXPECT_TRUE(SameScreen(withHint, ScreenAfter("d")));
}

TEST_F(HintTest, OutOfReachTheFinishLeftShowsInThePanelUntilTheNextKey) {
  const std::string spoil = KeysForJumps(kSpoiled);
  ScreenAfter(spoil + kF1Key);
  const BestFinish hint = FindBestFinish(BoardAfter(kSpoiled));
  ASSERT_EQ(hint.pegs, 3);
  EXPECT_GT(YellowAround(hint.jump.row, hint.jump.column), 150);
  EXPECT_GT(Yellow(12, 212, 190, 290), 0) << "the finish in yellow in the count's place";
  EXPECT_EQ(CountScreenPixels(12, 212, 190, 290, 2), 0) << "the green count is gone";

  const std::string next = KeysForJumps({{hint.jump.row, hint.jump.column, hint.jump.direction}},
                                        kSpoiled.back().row, kSpoiled.back().column);
  const ScreenPixels withHint = ScreenAfter(spoil + kF1Key + next);
  SetUp();
  EXPECT_TRUE(SameScreen(withHint, ScreenAfter(spoil + next)))
      << "the count is back, the rings gone";
}

TEST_F(HintTest, F1IsTwoOrdinaryKeysOutsidePracticeModeAndWhereSemicolonIsADirection) {
  SetMode(false);
  const ScreenPixels normal = ScreenAfter(kF1Key);
  SetUp();
  SetMode(false);
  EXPECT_TRUE(SameScreen(normal, ScreenAfter("")))
      << "outside practice mode F1 changes no pixel";

  SetUp();
  DirectionKeys[kRight] = ';';
  ScreenAfter(kF1Key);
  EXPECT_EQ(Cursor(), std::pair(4, 5)) << "the player's binding of ';' moves the cursor";
  EXPECT_EQ(Yellow(0, 0, 639, 479), 0);
}

}  // namespace

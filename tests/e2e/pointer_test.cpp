// The real program played with the pointer, headless: every press stands for the keys it
// replaces, screen for screen and file for file, and a whole game by presses ends as by keys.
#include <gtest/gtest.h>

#include <string>

#include "display/board_view.h"
#include "game/board.h"
#include "support/fixtures.h"
#include "support/game_support.h"
#include "support/hiscore_support.h"
#include "support/keys.h"

namespace {

// A press on the text of menu item k, and on language list entry i (the first column).
std::string OnItem(int k) { return Press(262, 20 + 30 * k + 4); }
std::string OnEntry(int i) { return Press(226, 200 + 25 * (i - 1) - 3); }
std::string OnHole(int row, int column, int dx = 0, int dy = 0) {
  return Press(HoleCenter[row][column].x + dx, HoleCenter[row][column].y + dy);
}

struct Outcome {
  int exitCode;
  ScreenPixels screen;
  std::string settings, hiscores;
};

// The whole run on these keys, in a fresh game folder whose clock stands still: a press is one
// wait where the keys it stands for are several, and the time shown must not tell them apart.
Outcome Play(const std::string& keys) {
  GameDir game;
  game.SetDriver("clock = 12:00:00\n");
  game.SetKeys(keys);
  const RunResult run = game.Run();
  return {run.exitCode, game.Screenshot(), game.Read("zelvara.ini"),
          game.Exists("hiscore.dat") ? game.Read("hiscore.dat") : ""};
}

void ExpectTheSame(const Outcome& byPress, const Outcome& byKeys, const std::string& what) {
  EXPECT_EQ(byPress.exitCode, byKeys.exitCode) << what;
  EXPECT_TRUE(SameScreen(byPress.screen, byKeys.screen)) << what;
  EXPECT_EQ(byPress.settings, byKeys.settings) << what;
  EXPECT_EQ(byPress.hiscores, byKeys.hiscores) << what;
}

struct PressCase {
  const char* what;
  std::string lead;   // the keys that reach the screen
  std::string press;  // pointer events there
  std::string keys;   // the keys they stand for
};

void ExpectPressesAsKeys(const PressCase& c) {
  ExpectTheSame(Play(c.lead + c.press), Play(c.lead + c.keys), c.what);
}

TEST(PointerRun, APressOnAMenuItemMovesTheHighlightThereAndChoosesIt) {
  const std::string exitItem = ChooseMenuItem(kExitItem);
  const PressCase cases[] = {
      {"New game", "", OnItem(1), "\r"},
      {"the hiscore table", "", OnItem(2), ChooseMenuItem(kHiscoresItem)},
      {"the key assignment", "", OnItem(3), ChooseMenuItem(kAssignKeysItem)},
      {"the language list", "", OnItem(4), ChooseMenuItem(kLanguageItem)},
      {"the help text", "", OnItem(5), ChooseMenuItem(kHelpItem)},
      {"the credits", "", OnItem(6), ChooseMenuItem(kCreditsItem)},
      {"the exit item", "", OnItem(7), exitItem},
      {"an item above the highlight", Times(4, kDownArrow), OnItem(2), Times(3, kUpArrow) + "\r"},
      {"the highlighted item", Times(2, kDownArrow), OnItem(3), "\r"},
      {"the left end of a row", "", Press(201, 80), ChooseMenuItem(kHiscoresItem)},
      {"the right end of a row", "", Press(639, 66), ChooseMenuItem(kHiscoresItem)},
      {"the lower edge of a row", "", Press(262, 94), ChooseMenuItem(kHiscoresItem)},
      {"beside the items", "", Press(150, 80) + Press(450, 260) + Press(300, 34), ""},
      {"the wheel", "", Wheel(3) + Wheel(-1), Times(3, kDownArrow) + kUpArrow},
      {"the wheel at the ends", "", Wheel(-2) + Wheel(9),
       Times(2, kUpArrow) + Times(9, kDownArrow)},
      {"a drag", "", Drag(262, 140), ""},
  };
  for (const PressCase& c : cases) ExpectPressesAsKeys(c);
}

TEST(PointerRun, APressOnALanguageChoosesItAsTheKeysWould) {
  const std::string list = ChooseMenuItem(kLanguageItem);  // Dutch, English, French, German
  const PressCase cases[] = {
      {"the first entry", list, OnEntry(1), "\r"},
      {"the third entry", list, OnEntry(3), Times(2, kDownArrow) + "\r"},
      {"an entry above the highlight", list + Times(3, kDownArrow), OnEntry(2),
       Times(2, kUpArrow) + "\r"},
      {"the wheel", list, Wheel(2) + Wheel(-1), Times(2, kDownArrow) + kUpArrow},
      {"the left end of the second row", list, Press(201, 225), kDownArrow + "\r"},
      {"the right end of the second row", list, Press(639, 225), kDownArrow + "\r"},
      {"beside the entries", list, Press(226, 150) + Press(226, 290) + Press(150, 200), ""},
  };
  for (const PressCase& c : cases) ExpectPressesAsKeys(c);
}

TEST(PointerRun, APressOnTheBoardMakesTheMovesOfCursorEnterAndDirection) {
  // From a new game with the cursor on the empty centre (4, 4); w e d x z a are the six
  // directions. The peg in (2, 2) jumps down-right into the centre.
  const std::string game = "\r";
  const std::string selected = game + "ww\r";
  const std::string jumped = selected + "x";
  const PressCase cases[] = {
      {"a peg", game, OnHole(2, 2), "ww\r"},
      {"a peg near its rim", game, OnHole(2, 2, 17, -17), "ww\r"},
      {"an empty hole", jumped + "dd", OnHole(2, 2), "wwaa"},
      {"the selected peg", selected, OnHole(2, 2), "\r"},
      {"the hole its jump lands in", selected, OnHole(4, 4), "x"},
      {"a hole no jump reaches", jumped + "\r", OnHole(2, 2), "\rww"},
      {"another peg", selected, OnHole(4, 2), "\rzz\r"},
      {"a peg, then where it lands", game, OnHole(2, 2) + OnHole(4, 4), "ww\rx"},
      {"the edge of a hole's cell", game, OnHole(2, 2, 27, 0), "ww\r"},
      {"outside the board", game, Press(420, 440) + Press(100, 250) + Press(390, 212), ""},
      {"outside the board with a peg selected", selected, Press(620, 20) + Press(391, 212), ""},
      {"the wheel and a drag", selected, Wheel(1) + Drag(400, 200), ""},
      {"undo after a jump by presses", game, OnHole(2, 2) + OnHole(4, 4) + "\b", "ww\rx\b"},
  };
  for (const PressCase& c : cases) ExpectPressesAsKeys(c);
}

TEST(PointerRun, OnTheScreensThatWaitAPressIsEnterAndTheTypedOnesPassItOver) {
  const PressCase cases[] = {
      {"the hiscore table", ChooseMenuItem(kHiscoresItem), OnItem(5), "\r"},
      {"the first credits screen", ChooseMenuItem(kCreditsItem), Press(10, 10), "\r"},
      {"the second credits screen", ChooseMenuItem(kCreditsItem) + "\r", Press(630, 470), "\r"},
      {"the change question of the key assignment", ChooseMenuItem(kAssignKeysItem),
       Press(300, 350), ""},
      {"a key capture", ChooseMenuItem(kAssignKeysItem) + "y", Press(300, 100) + "1", "1"},
  };
  for (const PressCase& c : cases) ExpectPressesAsKeys(c);
}

TEST(PointerRun, TheWheelAndADragScrollTheHelpTextAsUpAndDown) {
  const std::string help = ChooseMenuItem(kHelpItem);
  const PressCase cases[] = {
      {"the wheel", help, Wheel(3) + Wheel(-1), Times(3, kDownArrow) + kUpArrow},
      {"the wheel on the first page", help, Wheel(-1), ""},
      {"a drag up shows the lines below", help, Press(400, 300) + Drag(400, 280) + Drag(400, 239),
       Times(3, kDownArrow)},
      {"a drag down again", help + Times(4, kDownArrow), Press(400, 100) + Drag(400, 161),
       Times(3, kUpArrow)},
      {"less than a line", help, Press(400, 300) + Drag(400, 281) + Drag(400, 319), ""},
      {"a drag counts from its press", help, Press(400, 300) + Drag(400, 270) + Press(400, 100) +
       Drag(400, 79), Times(2, kDownArrow)},
      {"a drag without a press", help, Drag(400, 100), ""},
  };
  for (const PressCase& c : cases) ExpectPressesAsKeys(c);
}

// The two-peg game from the menu to the hiscore table: by the keys of the tests' key game, and by
// a press on each peg and where it lands, and on the screens that wait.
TEST(PointerRun, AWholeGameByPressesEndsWithTheScreenAndHiscoreFileOfTheKeyGame) {
  std::string presses = OnItem(1);
  for (const Jump& jump : TwoPegGame()) {
    std::uint8_t row = static_cast<std::uint8_t>(jump.row);
    std::uint8_t column = static_cast<std::uint8_t>(jump.column);
    presses += OnHole(row, column);
    StepToLanding(row, column, static_cast<std::uint8_t>(jump.direction));
    presses += OnHole(row, column);
  }
  const std::string keys = std::string("\r").append(TwoPegGameKeys());
  // The final board, then the name entry and the table.
  ExpectTheSame(Play(presses), Play(keys), "the final board");
  const Outcome byPress = Play(presses + Press(320, 240) + "Ann\r");
  ExpectTheSame(byPress, Play(keys + "k" + "Ann\r"), "the hiscore table");
  EXPECT_NE(Scrambled(byPress.hiscores).find("Ann\r\n2\r\n0\r\n"), std::string::npos)
      << "the result was not recorded";
}

}  // namespace

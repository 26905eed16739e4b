// The real program run headless through the key assignment and the language selection: what the
// player sees, and what "zelvara.ini" holds afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/fixtures.h"
#include "support/keys.h"

namespace {

constexpr int kBlue = 1, kGreen = 2;
// The two screens of these tests, chosen in the main menu.
const std::string kKeyAssignment = ChooseMenuItem(kAssignKeysItem);
const std::string kLanguageList = ChooseMenuItem(kLanguageItem);

std::string Ini(const std::string& language, const std::string& keys = "wedxza") {
  std::string ini = "[language]\r\nlng\\" + language + "\r\n[keys]\r\n";
  for (char key : keys) ini += std::string(1, key) + "\r\n";
  return ini;
}

// Runs the program on the keys until they run out and returns the screen as it was left.
ScreenPixels ScreenAfter(const GameDir& game, const std::string& keys) {
  game.SetKeys(keys);
  const RunResult run = game.Run();
  EXPECT_EQ(run.exitCode, 255) << "the keys should run out while a screen waits\n" << run.output;
  return game.Screenshot();
}

// The lines of a shipped language file, line n + 1 holding text n.
std::vector<std::string> ShippedLines(const GameDir& game, const std::string& file) {
  std::vector<std::string> lines;
  const std::string bytes = game.Read("lng/" + file);
  for (std::size_t start = 0, end; (end = bytes.find("\r\n", start)) != std::string::npos;
       start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  return lines;
}

// The lines as a file holds them, each ended by CR LF.
std::string CrLfLines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

TEST(KeyAssignmentRun, CapturedKeysAreListedAndStoredOnlyOnYes) {
  // A settings file with more in it than the program writes: all of it must survive.
  const std::string before =
      "; the player's own notes\r\n[language]\r\nlng\\english.lng\r\n\r\n[keys]\r\n"
      "w\r\ne\r\nd\r\nx\r\nz\r\na\r\n[later]\r\n  kept as it is  \r\n";
  const std::string after =
      "; the player's own notes\r\n[language]\r\nlng\\english.lng\r\n\r\n[keys]\r\n"
      "q\r\nH\r\nP\r\nK\r\nM\r\n1\r\n[later]\r\n  kept as it is  \r\n";
  const std::string capture = "q" + kUpArrow + kDownArrow + kLeftArrow + kRightArrow + "1";

  GameDir stored;
  stored.Write("zelvara.ini", before);
  const ScreenPixels storedList = ScreenAfter(stored, kKeyAssignment + "y" + capture + "Y");
  EXPECT_EQ(stored.Read("zelvara.ini"), after) << "only the six lines after [keys] change";
  EXPECT_FALSE(stored.Exists("zelvara.tmp"));

  // The arrows are listed as the letters of their second codes.
  GameDir letters;
  letters.Write("zelvara.ini", before);
  EXPECT_TRUE(SameScreen(ScreenAfter(letters, kKeyAssignment + "Y" + "qHPKM1" + "y"), storedList));

  // Answered no: the list shows the new keys all the same, the file keeps the old ones.
  GameDir notStored;
  notStored.Write("zelvara.ini", before);
  EXPECT_EQ(ScreenAfter(notStored, kKeyAssignment + "y" + capture + "n"), storedList);
  EXPECT_EQ(notStored.Read("zelvara.ini"), before);

  GameDir untouched;
  untouched.Write("zelvara.ini", before);
  EXPECT_NE(ScreenAfter(untouched, kKeyAssignment), storedList)
      << "the list shows the keys it holds";
}

TEST(KeyAssignmentRun, AnAccentedLetterIsStoredAndListedAsADirectionKey) {
  GameDir accented, plain;
  // ö is byte 148 in CP850.
  const ScreenPixels withDots =
      ScreenAfter(accented, kKeyAssignment + "y" + "\x94" + "edxza" + "y");
  const ScreenPixels without = ScreenAfter(plain, kKeyAssignment + "y" + "o" + "edxza" + "y");
  EXPECT_EQ(accented.Read("zelvara.ini"), Ini("english.lng", "\x94" "edxza"));
  const PixelBox dots = DifferingPixels(withDots, without);
  EXPECT_LE(dots.left, dots.right) << "the list shows the ö with its dots";
}

TEST(KeyAssignmentRun, ASmallYesLetterIsMatchedByNoKey) {
  GameDir game;
  std::vector<std::string> lines = ShippedLines(game, "english.lng");
  ASSERT_EQ(lines.size(), 34u);
  lines[22] = "yes";
  game.Write("lng/english.lng", CrLfLines(lines));
  const ScreenPixels menu = ScreenAfter(game, "");
  for (const std::string answer : {"y", "Y"}) {
    EXPECT_TRUE(SameScreen(ScreenAfter(game, kKeyAssignment + answer), menu))
        << answer << " answers no: back at the menu";
  }
  EXPECT_EQ(game.Read("zelvara.ini"), Ini("english.lng"));
}

TEST(KeyAssignmentRun, AnArrowAtTheQuestionLeavesItsCodeForTheMenu) {
  GameDir game;
  const ScreenPixels secondItem = ScreenAfter(game, kDownArrow);
  EXPECT_GT(CountPixels(secondItem, 250, 68, 639, 92, kBlue), 0) << "item 2 highlighted";
  EXPECT_EQ(ScreenAfter(game, kKeyAssignment + kDownArrow), secondItem)
      << "its 0 answers no, its 80 moves the menu's highlight down";
}

class LanguageRun : public ::testing::Test {
 protected:
  // Nine languages A1 ... A9, each with the English texts under its own name.
  void InstallNineLanguages() {
    const std::vector<std::string> english = ShippedLines(game, "english.lng");
    const std::string help = game.Read("lng/english.hlp");
    game.Remove("lng");
    for (int i = 1; i <= 9; ++i) {
      std::vector<std::string> lines = english;
      lines[0] = "Lang " + std::to_string(i);
      const std::string name = "lng/a" + std::to_string(i);
      game.Write(name + ".lng", CrLfLines(lines));
      game.Write(name + ".hlp", help);
    }
  }
  GameDir game;
};

TEST_F(LanguageRun, NineLanguagesFillAColumnAndStartAnother) {
  InstallNineLanguages();
  game.Write("zelvara.ini", Ini("a5.lng"));
  const ScreenPixels list = ScreenAfter(game, kLanguageList);
  EXPECT_GT(CountPixels(list, 220, 193, 300, 207, kBlue), 0) << "entry 1 highlighted at (220, 200)";
  for (int i = 2; i <= 8; ++i) {
    const int y = 200 + 25 * (i - 1);
    EXPECT_GT(CountPixels(list, 220, y - 7, 300, y + 7, kGreen), 0) << "entry " << i;
    EXPECT_EQ(CountPixels(list, 301, y - 7, 638, y + 7, kGreen), 0) << "entry " << i << " alone";
  }
  EXPECT_GT(CountPixels(list, 320, 193, 400, 207, kGreen), 0) << "entry 9 at (320, 200)";
  EXPECT_EQ(CountPixels(list, 301, 193, 319, 207, kGreen), 0) << "entry 9 starts at x = 320";
  EXPECT_EQ(CountPixels(list, 201, 390, 638, 478, kGreen), 0) << "no ninth row";

  // Enter at once stores the first found, not the current one.
  ScreenAfter(game, kLanguageList + "\r");
  EXPECT_EQ(game.Read("zelvara.ini"), Ini("a1.lng"));
}

TEST_F(LanguageRun, TheChoiceIsStoredAndTheMenuComesBackInIt) {
  const std::string before = "[keys]\r\nw\r\ne\r\nd\r\nx\r\nz\r\na\r\n[language]\r\nlng\\german.lng\r\n; end\r\n";
  game.Write("zelvara.ini", before);
  // Dutch, English, French, German, the languages the game folder holds: the second is English.
  const ScreenPixels menu = ScreenAfter(game, kLanguageList + "P\r");
  EXPECT_EQ(game.Read("zelvara.ini"),
            "[keys]\r\nw\r\ne\r\nd\r\nx\r\nz\r\na\r\n[language]\r\nlng\\english.lng\r\n; end\r\n");

  GameDir english;
  EXPECT_TRUE(SameScreen(ScreenAfter(english, ""), menu))
      << "the menu as an English start shows it";
}

TEST_F(LanguageRun, UnstoredKeysGiveWayToTheStoredOnes) {
  game.Write("zelvara.ini", Ini("german.lng"));
  // Six new keys, not stored (German asks for J); then Dutch chosen; then the key list again.
  const ScreenPixels list =
      ScreenAfter(game, kKeyAssignment + "j" + "qwerty" + "n" + "n" + kLanguageList + "\r" +
                        kKeyAssignment);
  EXPECT_EQ(game.Read("zelvara.ini"), Ini("dutch.lng"));

  GameDir dutch;
  dutch.Write("zelvara.ini", Ini("dutch.lng"));
  EXPECT_TRUE(SameScreen(ScreenAfter(dutch, kKeyAssignment), list))
      << "the Dutch list of the stored keys w e d x z a";
}

// Text pixels (colours 1, 2 and 10) in a column range of the screen.
int TextPixels(const ScreenPixels& screen, int x1, int x2) {
  int count = 0;
  for (int color : {1, 2, 10}) count += CountPixels(screen, x1, 1, x2, 478, color);
  return count;
}

TEST(ShippedLanguageRun, EveryTextFitsItsPlace) {
  GameDir game(ShippedLanguages());
  game.SetDriver("frames = frames\n");
  for (const auto& entry : std::filesystem::directory_iterator(game.path() / "lng")) {
    if (entry.path().extension() != ".lng") continue;
    const std::string file = entry.path().filename().string();
    const std::vector<std::string> lines = ShippedLines(game, file);
    ASSERT_EQ(lines.size(), 34u) << file;
    game.Write("zelvara.ini", Ini(file));
    const std::string yes(1, lines[22][0]);
    // Every screen that shows texts of the language file: the menu, the key list, the prompts and
    // the store question, the language list, the game with the practice banner, the name entry
    // and the hiscore table.
    const struct {
      std::string keys;
      std::vector<std::string> args;
    } runs[] = {{kKeyAssignment + yes + "qwerty", {}},
                {kLanguageList, {}},
                {"\r", {"vexil"}},
                {"\r\x1bxAB\r", {}}};
    for (const auto& run : runs) {
      game.Remove("frames");
      game.Remove("hiscore.dat");
      game.SetKeys(run.keys);
      ASSERT_EQ(game.Run(run.args).exitCode, 255) << file;
      for (const auto& frame : std::filesystem::directory_iterator(game.path() / "frames")) {
        const ScreenPixels screen = ReadIndexedPng(frame.path());
        const std::string where = file + " " + frame.path().filename().string();
        EXPECT_EQ(TextPixels(screen, 1, 4), 0) << where << ": the left panel's texts fit it";
        EXPECT_EQ(TextPixels(screen, 196, 210), 0) << where << ": nothing crosses the divider";
        EXPECT_EQ(TextPixels(screen, 632, 638), 0) << where << ": nothing reaches the right edge";
      }
    }
  }
}

}  // namespace

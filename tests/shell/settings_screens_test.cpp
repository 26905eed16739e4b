// The key assignment and language selection screens, in-process with queued keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "console/keyboard.h"
#include "settings/language.h"
#include "settings/settings.h"
#include "shell/key_screen.h"
#include "shell/language_screen.h"
#include "support/fixtures.h"

namespace {

// A language file: its display name, then texts 1 to 33 as "T1" ... "T33" but for text 22.
std::string LanguageFile(const std::string& name, const std::string& yes = "Yes") {
  std::string file = name + "\r\n";
  // Each text ends in CR LF like the name line, and text 22 is replaced because its letter decides
  // what counts as yes.
  for (int n = 1; n <= kTextCount; ++n) file += (n == 22 ? yes : 'T' + std::to_string(n)) + "\r\n";
  return file;
}

// The six lines under [keys] belong to directions 1 to 6 in order, so loading this file makes
// KeysOf return "wedxza".
const std::string kIni = "[language]\r\nlng\\main.lng\r\n[keys]\r\nw\r\ne\r\nd\r\nx\r\nz\r\na\r\n";

// Directions count from 1; element 0 of DirectionKeys is not a key.
std::string KeysOf() {
  std::string keys;
  for (int k = 1; k <= 6; ++k) keys += static_cast<char>(DirectionKeys[k]);
  return keys;
}

// Whether every queued key was read: one more read then finds the queue empty.
bool QueueUsedUp() { return ExitCodeOf([] { ReadKey(); }) == 255; }

class SettingsScreens : public ::testing::Test {
 protected:
  // The files must be there before LoadSettings reads them.
  void SetUp() override {
    dir.Write("zelvara.ini", kIni);
    dir.Write("lng/main.lng", LanguageFile("Main"));
    LoadSettings();
    OpenTestScreen();
  }
  ScratchDir dir;
};

// The key is matched in upper case against the text as it stands: 'y' answers "Yes", but neither
// 'y' nor 'Y' answers "yes".
TEST_F(SettingsScreens, OnlyTheYesLetterAnswersYes) {
  struct Case {
    std::string yesText;
    char key;
    bool yes;
  };
  const Case cases[] = {
      {"Yes", 'Y', true},  {"Yes", 'y', true},   {"Yes", 'n', false}, {"Yes", '\r', false},
      {"Yes", 27, false},  {"Yes", 0, false},    {"yes", 'y', false}, {"yes", 'Y', false},
      {"1", '1', true},    {"1", '!', false},    {"", 'Y', false},    {"", '\0', false},
  };
  for (const Case& c : cases) {
    Texts[22] = c.yesText;
    OpenTestScreen();
    // Built from a count and a character so that a zero key is queued too; a C string would end
    // before it.
    QueueKeys(std::string(1, c.key));
    // A yes goes on to capture keys and finds no more; a no returns to the menu at once.
    const auto exit = ExitCodeOf([] { AssignKeys(false); });
    EXPECT_EQ(exit.has_value(), c.yes) << "text 22 \"" << c.yesText << "\", key " << int(c.key);
    if (c.yes) {
      EXPECT_EQ(exit, 255);
    }
  }
}

TEST_F(SettingsScreens, CaptureTakesExtendedKeysByTheirSecondCode) {
  // Ctrl-Z is passed over; the same key may serve two directions.
  QueueKeys(std::string("y") + "q" + std::string("\0H\0P\x1a\0K\0M", 9) + "q" + "n" + "n");
  EXPECT_EQ(ExitCodeOf([] { AssignKeys(false); }), std::nullopt);
  EXPECT_TRUE(QueueUsedUp());
  EXPECT_EQ(KeysOf(), "qHPKMq");
  EXPECT_EQ(dir.Read("zelvara.ini"), kIni) << "answered no, the keys are not stored";
}

TEST_F(SettingsScreens, StoresTheKeysOnYesAndAsksAgain) {
  // The first round captures 1 to 6 and "Y" stores them; the second captures Enter, Backspace,
  // Esc, a, b and c, and "n" leaves them in memory only. The literal is split after \x1b because
  // the hex escape would otherwise swallow "abc".
  QueueKeys("y123456Y" "y\r\b\x1b" "abcn" "n");
  EXPECT_EQ(ExitCodeOf([] { AssignKeys(false); }), std::nullopt);
  EXPECT_TRUE(QueueUsedUp());
  EXPECT_EQ(KeysOf(), "\r\b\x1b" "abc");
  EXPECT_EQ(dir.Read("zelvara.ini"),
            "[language]\r\nlng\\main.lng\r\n[keys]\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n")
      << "only the first capture was stored";
}

TEST_F(SettingsScreens, TheListShowsEveryRowAndTheQuestion) {
  QueueKeys("n");
  AssignKeys(false);
  // The six rows from y = 100 to 250 stand 30 pixels apart, and the question is at 350. Each probe
  // is a band 13 pixels high.
  for (int y : {50, 100, 130, 160, 190, 220, 250, 350}) {
    EXPECT_GT(CountScreenPixels(220, y - 6, 638, y + 6, 2), 0) << "a line of text at y = " << y;
  }
  EXPECT_EQ(CountScreenPixels(201, 270, 638, 330, 2), 0) << "nothing between the list and the question";
}

TEST_F(SettingsScreens, WithoutLanguagesEnterOrEscReturnsAndChangesNothing) {
  std::filesystem::remove_all(dir.path() / "lng");
  for (const std::string& keys : {std::string("x\0PH\r", 5), std::string("\x1b")}) {
    OpenTestScreen();
    QueueKeys(keys);
    // A mark that is in no file: reading the settings again would turn it back into 'w'.
    DirectionKeys[1] = '!';
    ChooseLanguage(false);
    EXPECT_TRUE(QueueUsedUp());
    EXPECT_EQ(ReadLanguageList().count, 0);
    EXPECT_EQ(dir.Read("zelvara.ini"), kIni);
    EXPECT_EQ(DirectionKeys[1], '!') << "the settings are not read again";
  }
}

// Adds nine languages to the main one of the base fixture, so the list has ten entries, and a text
// file that must not be listed.
class NineLanguages : public SettingsScreens {
 protected:
  void SetUp() override {
    SettingsScreens::SetUp();
    // Listed in the byte order of the upper-case names: A1 ... A8, then ABCDEFGH.
    for (int i = 1; i <= 8; ++i) {
      dir.Write("lng/a" + std::to_string(i) + ".lng", LanguageFile("Lang " + std::to_string(i)));
    }
    dir.Write("lng/abcdefgh.lng", LanguageFile("Lang 9"));
    dir.Write("lng/main.lng", LanguageFile("Main"));
    dir.Write("lng/notes.txt", "not a language\r\n");
  }
};

TEST_F(NineLanguages, ListsThemEightToAColumn) {
  const LanguageListStore list = ReadLanguageList();
  // Entries count from 1, so 9 and 10 are the last two.
  ASSERT_EQ(list.count, 10);
  EXPECT_EQ(list.entries[9].fileName, "abcdefgh.lng");
  EXPECT_EQ(list.entries[9].displayName, "Lang 9");
  EXPECT_EQ(list.entries[10].fileName, "main.lng");
  QueueKeys("\r");
  ChooseLanguage(false);
  // Every name in its place: eight from (220, 200) down, 25 pixels apart, then the next column.
  const auto shown = [](int x, int y) {
    // The highlighted name is drawn in colour 1 and the others in colour 2, so both count as a
    // name.
    return CountScreenPixels(x, y - 7, x + 80, y + 7, 1) +
           CountScreenPixels(x, y - 7, x + 80, y + 7, 2);
  };
  // Entry 8 stands at 200 + 25 * 7 = 375, so a ninth in this column would be at 400; it starts the
  // next column at x = 320 instead.
  for (int i = 1; i <= 8; ++i) EXPECT_GT(shown(220, 200 + 25 * (i - 1)), 0) << i;
  EXPECT_EQ(shown(220, 400), 0) << "no ninth name in the first column";
  EXPECT_GT(shown(320, 200), 0) << "entry 9";
  EXPECT_GT(shown(320, 225), 0) << "entry 10";
  EXPECT_EQ(shown(320, 250), 0);
}

// The list starts at entry 1 and stops at both ends. Of twelve P's nine reach entry 10 and the
// rest do nothing, so one H leads to entry 9, abcdefgh.lng. Esc is ignored here, though it leaves
// an empty list.
TEST_F(NineLanguages, MovesTheHighlightOnEverySingleRead) {
  struct Case {
    const char* what;
    std::string keys;
    std::string chosen;
  };
  const Case cases[] = {
      {"Enter at once takes the first", "\r", "a1.lng"},
      {"capital P moves down", "P\r", "a2.lng"},
      {"the Down arrow moves down, its 0 does nothing", std::string("\0P\0P\r", 5), "a3.lng"},
      {"small p and h do nothing", "phpph\r", "a1.lng"},
      {"no move above the first", "HHP\r", "a2.lng"},
      {"no move below the last", std::string(12, 'P') + "H\r", "abcdefgh.lng"},
      {"across the column, eight characters before .lng", std::string(8, 'P') + "\r",
       "abcdefgh.lng"},
      {"Esc does nothing", "\x1bP\x1b\r", "a2.lng"},
  };
  for (const Case& c : cases) {
    // Each choice is stored in the ini file, so it is written anew for every case.
    dir.Write("zelvara.ini", kIni);
    OpenTestScreen();
    QueueKeys(c.keys);
    ChooseLanguage(false);
    EXPECT_TRUE(QueueUsedUp()) << c.what;
    EXPECT_EQ(dir.Read("zelvara.ini"),
              "[language]\r\nlng\\" + c.chosen + "\r\n[keys]\r\nw\r\ne\r\nd\r\nx\r\nz\r\na\r\n")
        << c.what;
    EXPECT_EQ(LanguageFilePath, "lng\\" + c.chosen) << c.what;
  }
}

TEST_F(NineLanguages, DrawsTheHighlightedNameInBlueAndTheRestInGreen) {
  // Two moves from entry 1 highlight entry 3, at 200 + 25 * 2 = 250.
  QueueKeys("PP\r");
  ChooseLanguage(false);
  EXPECT_GT(CountScreenPixels(220, 243, 300, 257, 1), 0) << "entry 3 at y = 250 highlighted";
  EXPECT_EQ(CountScreenPixels(220, 243, 300, 257, 2), 0);
  for (int y : {200, 225, 275, 375}) {
    EXPECT_GT(CountScreenPixels(220, y - 7, 300, y + 7, 2), 0) << "entry at y = " << y;
    EXPECT_EQ(CountScreenPixels(220, y - 7, 300, y + 7, 1), 0) << "entry at y = " << y;
  }
  EXPECT_GT(CountScreenPixels(320, 193, 400, 207, 2), 0) << "entry 9 at (320, 200)";
  // One row of 440 pixels, of which more than 400 must be in the line's colour.
  EXPECT_GT(CountScreenPixels(200, 120, 639, 120, 15), 400) << "the line under the current language";
}

TEST_F(NineLanguages, TheChoiceReloadsTheStoredSettings) {
  // Digits that were never stored, so that only a reload can bring back the letters of kIni.
  DirectionKeys = {0, '1', '2', '3', '4', '5', '6'};
  QueueKeys("PPP\r");
  ChooseLanguage(false);
  EXPECT_EQ(LanguageName, "Lang 4");
  EXPECT_EQ(HelpFilePath(), "lng\\a4.hlp");
  EXPECT_EQ(KeysOf(), "wedxza") << "unstored keys give way to the stored ones";
}

TEST_F(SettingsScreens, ListsAtMostAHundredLanguages) {
  for (int i = 0; i <= 100; ++i) {
    // Adding 1000 and dropping the first digit pads to three places: 7 gives "007" and 100 gives
    // "100", so byte order is number order.
    const std::string number = std::to_string(1000 + i).substr(1);
    dir.Write("lng/l" + number + ".lng", LanguageFile("L" + number));
  }
  // With 102 files and a limit of 100, l100 and main fall off the end. 120 moves are more than
  // enough to reach the last entry listed.
  QueueKeys(std::string(120, 'P') + "\r");
  ChooseLanguage(false);
  EXPECT_EQ(ReadLanguageList().count, 100);
  EXPECT_EQ(LanguageFilePath, "lng\\l099.lng") << "the last listed of l000 ... l100 and main";
}

}  // namespace

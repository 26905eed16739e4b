// The name entry: what the keys make of the name, and what the screen shows meanwhile.
#include <gtest/gtest.h>

#include "shell/name_entry.h"
#include "support/fixtures.h"
#include "support/hiscore_support.h"

namespace {

using namespace std::string_literals;

// Types key strings into the name entry and checks the name it returns and the pictures kept at
// its key waits. One picture is kept before each key is read, so screens[k] shows the state after
// k keys, and the last one shows the state before Enter.
struct NameCase {
  const char* what;
  std::string keys;
  std::string name;
};

TEST(EnterName, KeysBuildTheName) {
  const std::string forty(40, 'x');
  // The space in the Ctrl-Z case also ends the hex escape, which would otherwise take in the b. In
  // the last case the y is dropped, so Backspace removes the fortieth x and leaves 39.
  const std::vector<NameCase> cases = {
      {"Enter at once gives the empty name", "\r", ""},
      {"letters as typed", "Ann Lee\r", "Ann Lee"},
      {"Backspace takes the last character back", "Anx\bn\r", "Ann"},
      {"Backspace on the empty name", "\b\b\r", ""},
      {"an arrow key gives character 0 and its scan code", "a\0Hb\r"s, "a\0Hb"s},
      {"Esc and control characters are typed", "\x1b\x01\t\r", "\x1b\x01\t"},
      {"Ctrl-Z is ignored", "a\x1a\x1a b\r", "a b"},
      {"at most 40 characters", forty + "yz\r", forty},
      {"Backspace after the 41st key leaves 39", forty + "y\b\r", std::string(39, 'x')},
  };
  SetHiscoreTexts();
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.what);
    OpenTestScreen({.keys = c.keys, .keepScreens = true});
    EXPECT_EQ(EnterName(false), c.name);
  }
}

// The line of the name: x 201 to 638, y 180 to 230.
int NamePixels(const ScreenPixels& screen) { return CountPixels(screen, 201, 180, 638, 230, 2); }

TEST(EnterName, ShowsTheThreeTextsAndRedrawsTheNameAfterEachKey) {
  SetHiscoreTexts();
  OpenTestScreen({.keys = "Ann\b\b\b\b\r", .keepScreens = true});
  EnterName(false);
  const auto& screens = ScreensAtKeyWaits();
  // Three letters, four Backspaces and Enter make eight waits. ASSERT stops the test here, as the
  // indexes below need all eight.
  ASSERT_EQ(screens.size(), 8u);
  const ScreenPixels& first = screens[0];
  for (int y : {40, 100, 150}) {
    EXPECT_GT(CountPixels(first, 220, y - 12, 400, y + 12, 2), 20) << "a text at y " << y;
    EXPECT_EQ(CountPixels(first, 201, y - 12, 216, y + 12, 2), 0) << "left-justified at x 220";
  }
  EXPECT_EQ(NamePixels(first), 0) << "nothing in the name line before the first key";
  EXPECT_LT(NamePixels(screens[1]), NamePixels(screens[2]));
  EXPECT_LT(NamePixels(screens[2]), NamePixels(screens[3]));
  EXPECT_GT(CountPixels(screens[1], 220, 185, 245, 215, 2), 0) << "the name starts at x 220";
  // After four keys the name is An again, as it was after two.
  EXPECT_EQ(NamePixels(screens[4]), NamePixels(screens[2])) << "Backspace redraws with 'An'";
  EXPECT_EQ(NamePixels(screens[6]), 0) << "the empty name leaves the bar empty";
  // The fourth Backspace meets an empty name and draws nothing new in the line.
  EXPECT_EQ(NamePixels(screens[7]), 0);
}

TEST(EnterName, AKeyBeyondFortyCharactersChangesNothingOnTheScreen) {
  SetHiscoreTexts();
  OpenTestScreen({.keys = std::string(40, 'W') + "W\b\r", .keepScreens = true});
  EnterName(false);
  const auto& screens = ScreensAtKeyWaits();
  // Forty letters, one too many, Backspace and Enter: screens[40] shows the full name, [41] the
  // refused key, [42] the Backspace.
  ASSERT_EQ(screens.size(), 43u);
  EXPECT_EQ(screens[41], screens[40]) << "the 41st key is ignored";
  EXPECT_NE(screens[42], screens[41]) << "Backspace then redraws 39 characters";
}

}  // namespace

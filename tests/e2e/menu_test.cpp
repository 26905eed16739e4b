// The real program run headless through the menu, the help viewer and the credits: what the
// player sees at each key, how the program starts and how it ends.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "support/fixtures.h"
#include "support/keys.h"

namespace {

constexpr int kBlue = 1, kGreen = 2, kLightGreen = 10;

std::vector<int> BlueItems(const ScreenPixels& screen) {
  std::vector<int> items;
  for (int item = 1; item <= 7; ++item) {
    const int y = 20 + 30 * item;
    if (CountPixels(screen, 250, y - 12, 639, y + 12, kBlue) > 0) items.push_back(item);
  }
  return items;
}

ScreenPixels Frame(const GameDir& game, int n) {
  char name[16];
  std::snprintf(name, sizeof name, "%04d.png", n);
  return ReadIndexedPng(game.path() / "frames" / name);
}

// Runs the program on the keys until they run out and returns the screen as it was left.
ScreenPixels ScreenAfter(GameDir& game, const std::string& keys) {
  game.SetKeys(keys);
  const RunResult run = game.Run();
  EXPECT_EQ(run.exitCode, 255) << "the keys should run out while a screen waits\n" << run.output;
  return game.Screenshot();
}

TEST(MenuRun, HighlightFollowsArrowsAndCapitalsWithoutWrapping) {
  GameDir game;
  game.SetDriver("frames = frames\n");
  // One frame per wait: the highlight before each key, and after the last one.
  const struct {
    std::string key;
    int highlightedBefore;
  } steps[] = {{kUpArrow, 1}, {kDownArrow, 1}, {kDownArrow, 2}, {"P", 3}, {"H", 4},
               {"h", 3}, {"p", 3},   {kUpArrow, 3},   {Times(6, kDownArrow), 2}};
  std::string keys;
  for (const auto& step : steps) keys += step.key;
  game.SetKeys(keys);
  ASSERT_EQ(game.Run().exitCode, 255);
  int frame = 1;
  for (const auto& step : steps) {
    EXPECT_EQ(BlueItems(Frame(game, frame)), std::vector<int>{step.highlightedBefore})
        << "frame " << frame;
    frame += static_cast<int>(step.key.size()) / (step.key[0] == '\0' ? 2 : 1);
  }
  EXPECT_EQ(BlueItems(Frame(game, frame)), std::vector<int>{7}) << "Down stops at the exit item";
}

TEST(MenuRun, ExitItemEndsWithZeroAfterAVisitToAScreen) {
  GameDir game;
  // Help and back: the menu comes back with item 1 highlighted, so six Downs reach the exit.
  game.SetKeys(ChooseMenuItem(kHelpItem) + "\x1b" + ChooseMenuItem(kExitItem));
  const RunResult run = game.Run();
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(BlueItems(game.Screenshot()), std::vector<int>{7});
}

TEST(MenuRun, PracticeBannerOnlyForTheExactFirstParameter) {
  const struct {
    std::vector<std::string> args;
    bool banner;
  } cases[] = {
      {{}, false},          {{"vexil"}, true},         {{"vexil", "more"}, true},
      {{"VEXIL"}, false},   {{"Vexil"}, false},        {{"vexils"}, false},
      {{"vexi"}, false},    {{"other", "vexil"}, false},
      // Every character of code 32 and below splits the command line, a tab or a line end too.
      {{"vexil\tmore"}, true}, {{"\tvexil"}, true},  {{"vexil\n"}, true},
      {{"other\tvexil"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    GameDir game;
    game.SetKeys("");
    ASSERT_EQ(game.Run(c.args).exitCode, 255);
    // Text 33 is centred on (420, 20), above the first menu item.
    const int bannerPixels = CountPixels(game.Screenshot(), 201, 5, 638, 35, kGreen);
    if (c.banner) {
      EXPECT_GT(bannerPixels, 0);
    } else {
      EXPECT_EQ(bannerPixels, 0);
    }
  }
}

// Standard output has the run-time error report or the graphics line, as ever; standard error
// names the file and why, so that the player knows what to mend.
TEST(MenuRun, StartUpFailuresEndTheProgramBeforeTheMenuAndNameTheFile) {
  const std::string report = "Runtime error 002 at [0-9A-F]{4}:[0-9A-F]{4}\\.\r\n";
  const std::string noGraphics = "BGI Error: Graphics not initialized \\(use InitGraph\\)\r\n";
  const struct {
    const char* missing;
    const char* folder;  // put in the file's place, or nothing
    int exitCode;
    std::string output;  // standard output and standard error, in the order written
  } cases[] = {
      // The settings are read before the screen opens: the error shows on the text screen.
      {"zelvara.ini", nullptr, kFileNotFound,
       report + "zelvara: cannot open zelvara.ini: no such file\n"},
      {"lng/english.lng", nullptr, kFileNotFound,
       report + "zelvara: cannot open lng\\\\english.lng: no such file\n"},
      // The failed start is noticed only by the menu's first drawing call.
      {"drv/svga256.drv", nullptr, 1,
       "zelvara: cannot open drv\\\\svga256.drv: no such file\n" + noGraphics},
      {"drv/svga256.drv", "drv/svga256.drv", 1,
       "zelvara: cannot open drv\\\\svga256.drv: it is a folder\n" + noGraphics},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.missing);
    GameDir game;
    game.SetKeys(ChooseMenuItem(kExitItem));
    game.Remove(c.missing);
    if (c.folder != nullptr) game.Write(std::string(c.folder) + "/in-the-way", "");
    const RunResult run = game.Run();
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_TRUE(std::regex_match(run.output, std::regex(c.output))) << run.output;
    EXPECT_FALSE(game.Exists("screen.png")) << "the screen never opened";
  }
}

// A help file that is gone ends the program when Help is chosen, and says which.
TEST(MenuRun, AMissingHelpFileIsNamed) {
  GameDir game;
  game.Remove("lng/english.hlp");
  game.SetKeys(ChooseMenuItem(kHelpItem));
  const RunResult run = game.Run();
  EXPECT_EQ(run.exitCode, kFileNotFound);
  EXPECT_TRUE(std::regex_match(
      run.output, std::regex("Runtime error 002 at [0-9A-F]{4}:[0-9A-F]{4}\\.\r\n"
                             "zelvara: cannot open lng\\\\english.hlp: no such file\n")))
      << run.output;
}

TEST(HelpRun, ScrollsByTextLinesAndReturnsToTheMenu) {
  GameDir game;
  // A text line of 60 characters fills display lines 1 and 2; the next text line is short.
  game.Write("lng/english.hlp", std::string(60, 'A') + "\r\nshort\r\n");
  const auto textOnLine = [](const ScreenPixels& screen, int line) {
    return CountPixels(screen, 201, 20 * line - 8, 638, 20 * line + 8, kGreen);
  };
  const std::string help = ChooseMenuItem(kHelpItem);

  const ScreenPixels first = ScreenAfter(game, help);
  EXPECT_GT(textOnLine(first, 1), 0);
  EXPECT_GT(textOnLine(first, 2), 0) << "the rest of the long line";
  EXPECT_EQ(textOnLine(first, 4), 0);

  const ScreenPixels second = ScreenAfter(game, help + kDownArrow);
  EXPECT_GT(textOnLine(second, 1), 0) << "the short line moved up to the top";
  EXPECT_EQ(textOnLine(second, 2), 0) << "display line 2 holds only the line end";
  EXPECT_EQ(ScreenAfter(game, help + "P"), second) << "P scrolls as Down does";
  EXPECT_EQ(ScreenAfter(game, help + kDownArrow + kUpArrow), first) << "Up goes back a line";
  EXPECT_EQ(ScreenAfter(game, help + "H" + "h" + "p"), first) << "nothing above the first line";
  EXPECT_EQ(ScreenAfter(game, help + Times(3, kDownArrow)),
            ScreenAfter(game, help + Times(4, kDownArrow)))
      << "pages past the end are all empty";

  const ScreenPixels menu = ScreenAfter(game, help + kDownArrow + "\x1b");
  EXPECT_EQ(BlueItems(menu), std::vector<int>{1}) << "Esc returns to a fresh menu";
  EXPECT_EQ(textOnLine(menu, 1), 0);
}

TEST(CreditsRun, EachScreenIsLeftWithEnterOnly) {
  GameDir game;
  const std::string credits = ChooseMenuItem(kCreditsItem);

  const ScreenPixels first = ScreenAfter(game, credits);
  // The two nicknames in light green at (300, 100) and (500, 230); "&" in green at (400, 170);
  // the notice in green at (400, 350).
  EXPECT_GT(CountPixels(first, 230, 70, 370, 130, kLightGreen), 0);
  EXPECT_GT(CountPixels(first, 430, 200, 570, 260, kLightGreen), 0);
  EXPECT_GT(CountPixels(first, 385, 155, 415, 185, kGreen), 0);
  EXPECT_GT(CountPixels(first, 250, 340, 550, 360, kGreen), 0);
  EXPECT_EQ(CountPixels(first, 0, 0, 639, 479, kBlue), 0);
  EXPECT_EQ(ScreenAfter(game, credits + "x \x1b" + kDownArrow + kUpArrow), first)
      << "keys other than Enter change nothing";

  const ScreenPixels second = ScreenAfter(game, credits + "x\r");
  EXPECT_EQ(CountPixels(second, 0, 0, 639, 479, kLightGreen), 0) << "all in green";
  for (int y : {100, 120, 140, 160, 180, 300, 320, 340, 360}) {
    EXPECT_GT(CountPixels(second, 201, y - 6, 638, y + 6, kGreen), 0) << "a line at y " << y;
  }
  EXPECT_EQ(ScreenAfter(game, credits + "\r" + kDownArrow + "q\x1b"), second);

  game.SetKeys(credits + "\r\r" + ChooseMenuItem(kExitItem));
  const RunResult run = game.Run();
  EXPECT_EQ(run.exitCode, 0) << "the second Enter returns to the menu, which starts on item 1";
}

}  // namespace

// The real program run headless through a recorded game, the name entry and the table screen,
// and the zelvara-hiscore tool on the files the game writes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "dos/dosfile.h"
#include "support/fixtures.h"
#include "support/hiscore_support.h"
#include "support/keys.h"
#include "support/process.h"

namespace {

using namespace std::string_literals;

constexpr int kBlue = 1, kGreen = 2, kWhite = 15;
// Menu item 1, Esc at once (36 pegs left, one key read of 1 second on the virtual clock), and
// the key that ends the game's final wait.
const std::string kGameGivenUp = "\r\x1bx";

bool ItemHighlighted(const ScreenPixels& screen, int item) {
  const int y = 20 + 30 * item;
  return CountPixels(screen, 250, y - 12, 639, y + 12, kBlue) > 0;
}

int RowPixels(const ScreenPixels& screen, int n) {
  const int y = 140 + 30 * (n - 1);
  return CountPixels(screen, 205, y - 8, 638, y + 8, kGreen);
}

std::string Plain(const GameDir& game) { return Scrambled(game.Read("hiscore.dat")); }

TEST(HiscoreEndToEnd, AGameWithoutATableAsksTheNameAndShowsIt) {
  GameDir game;
  game.SetKeys(kGameGivenUp + "Ann\r");  // the keys end at the table's wait
  EXPECT_EQ(game.Run().exitCode, 255);
  EXPECT_EQ(Plain(game), PlainTable({{"Ann", 36, 1}}));
  EXPECT_EQ(game.Read("hiscore.dat").size(), 40u);
  EXPECT_FALSE(game.Exists("zelvara.tmp"));

  const ScreenPixels screen = game.Screenshot();
  EXPECT_GT(CountPixels(screen, 340, 10, 500, 40, kGreen), 50) << "the title at (420, 25)";
  EXPECT_EQ(CountPixels(screen, 200, 60, 639, 60, kWhite), 440) << "the white line at y 60";
  for (int x : {370, 530, 600}) {
    EXPECT_GT(CountPixels(screen, x - 20, 72, x + 20, 88, kGreen), 5) << "column head at x " << x;
  }
  EXPECT_GT(CountPixels(screen, 212, 132, 228, 148, kGreen), 0) << "rank 1 at (220, 140)";
  EXPECT_GT(CountPixels(screen, 350, 132, 390, 148, kGreen), 0) << "the name at (370, 140)";
  EXPECT_GT(CountPixels(screen, 520, 132, 540, 148, kGreen), 0) << "36 at (530, 140)";
  EXPECT_GT(CountPixels(screen, 595, 132, 605, 148, kGreen), 0) << "1 at (600, 140)";
  EXPECT_EQ(RowPixels(screen, 2), 0) << "one entry, one row";
}

TEST(HiscoreEndToEnd, AnAccentedNameIsStoredByteForByteAndShownWithItsDots) {
  GameDir accented, plain;
  accented.SetKeys(kGameGivenUp + "J\x81rgen\r");  // ü is byte 129 in CP850
  plain.SetKeys(kGameGivenUp + "Jurgen\r");
  ASSERT_EQ(accented.Run().exitCode, 255);
  ASSERT_EQ(plain.Run().exitCode, 255);
  EXPECT_EQ(Plain(accented), PlainTable({{"J\x81rgen", 36, 1}}));
  // Only the dots tell the two tables apart: the name is centred on (370, 140), and they stand
  // over its second letter, above the small letters, so the name kept its width.
  const PixelBox dots = DifferingPixels(accented.Screenshot(), plain.Screenshot());
  ASSERT_LE(dots.left, dots.right) << "the dots are drawn";
  EXPECT_GE(dots.left, 350) << dots.left;
  EXPECT_LE(dots.right, 366) << dots.right;
  EXPECT_GE(dots.top, 130) << dots.top;
  EXPECT_LE(dots.bottom, 138) << dots.bottom;
}

// An arrow where the game waits for any key is taken whole: nothing of it reaches the screen
// after, neither the name entry (which would store its scan code as a letter) nor the table's
// wait (which would end at once and skip the table), nor the menu.
TEST(HiscoreEndToEnd, AnArrowThatEndsAWaitForAnyKeyLeavesNothingForTheNextScreen) {
  GameDir named;
  named.SetKeys("\r\x1b" + kDownArrow + "Bob\r" + kDownArrow);
  EXPECT_EQ(named.Run().exitCode, 255);
  EXPECT_EQ(Plain(named), PlainTable({{"Bob", 36, 1}}));
  const ScreenPixels menu = named.Screenshot();
  EXPECT_TRUE(ItemHighlighted(menu, 1)) << "the arrow that left the table moved nothing";
  EXPECT_FALSE(ItemHighlighted(menu, 2));

  GameDir full;
  const std::string table = Scrambled(PlainTable(FullTable()));
  full.Write("hiscore.dat", table);
  full.SetKeys("\r\x1b" + kUpArrow);  // the keys end at the table's wait, which is shown
  EXPECT_EQ(full.Run().exitCode, 255);
  EXPECT_EQ(full.Read("hiscore.dat"), table);
  const ScreenPixels shown = full.Screenshot();
  for (int n = 1; n <= 10; ++n) EXPECT_GT(RowPixels(shown, n), 0) << "row " << n;
}

TEST(HiscoreEndToEnd, AResultWithoutAPlaceGoesStraightToTheUnchangedTable) {
  GameDir game;
  const std::string before = Scrambled(PlainTable(FullTable()));
  game.Write("hiscore.dat", before);
  game.SetKeys(kGameGivenUp);  // no name is typed: the keys end at the table's wait
  EXPECT_EQ(game.Run().exitCode, 255);
  EXPECT_EQ(game.Read("hiscore.dat"), before);
  const ScreenPixels screen = game.Screenshot();
  for (int n = 1; n <= 10; ++n) EXPECT_GT(RowPixels(screen, n), 0) << "row " << n;
}

TEST(HiscoreEndToEnd, TheTableFromTheMenuCreatesAnEmptyFile) {
  GameDir game;
  game.SetKeys(ChooseMenuItem(kHiscoresItem));
  EXPECT_EQ(game.Run().exitCode, 255);
  EXPECT_EQ(game.Read("hiscore.dat").size(), 28u);
  EXPECT_EQ(Plain(game), kPlainHeader);
  const ScreenPixels screen = game.Screenshot();
  EXPECT_EQ(CountPixels(screen, 200, 60, 639, 60, kWhite), 440);
  EXPECT_EQ(CountPixels(screen, 201, 100, 638, 478, kGreen), 0) << "no rows";
}

std::vector<std::string> Listing(const GameDir& game) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(game.path())) {
    if (entry.path().filename() != "screen.png") names.push_back(entry.path().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(HiscoreEndToEnd, PracticeModeLeavesTheFolderUntouched) {
  GameDir game;
  game.SetKeys(kGameGivenUp);
  const auto before = Listing(game);
  EXPECT_EQ(game.Run({"vexil"}).exitCode, 255);
  EXPECT_FALSE(game.Exists("hiscore.dat"));
  EXPECT_EQ(Listing(game), before);
  EXPECT_TRUE(ItemHighlighted(game.Screenshot(), 1)) << "back at the menu, no table shown";

  const std::string table = Scrambled(PlainTable({{"Old", 30, 3}}));
  game.Write("hiscore.dat", table);
  EXPECT_EQ(game.Run({"vexil"}).exitCode, 255);
  EXPECT_EQ(game.Read("hiscore.dat"), table);
}

TEST(HiscoreEndToEnd, ADamagedPegsLineEndsTheRecordingWithError106) {
  GameDir game;
  const std::string before = Scrambled(std::string(kPlainHeader) + "Ann\r\nthree\r\n7\r\n");
  game.Write("hiscore.dat", before);
  game.SetKeys(kGameGivenUp + "Bob\r");
  const RunResult run = game.Run();
  EXPECT_EQ(run.exitCode, kInvalidNumericFormat);
  EXPECT_NE(run.output.find("Runtime error 106 at "), std::string::npos) << run.output;
  EXPECT_EQ(game.Read("hiscore.dat"), before);
}

TEST(HiscoreEndToEnd, CtrlBreakDuringTheNameEntryLeavesTheOldTableScrambled) {
  GameDir game;
  const std::string before = Scrambled(PlainTable({{"Old", 30, 3}}));
  game.Write("hiscore.dat", before);
  game.SetKeys(kGameGivenUp + "Bo");  // the keys end in the middle of the name
  EXPECT_EQ(game.Run().exitCode, 255);
  EXPECT_EQ(game.Read("hiscore.dat"), before);
  EXPECT_FALSE(game.Exists("zelvara.tmp"));
}

TEST(HiscoreEndToEnd, AReadOnlyTableIsShownButARecordIsRefusedBeforeTheNameIsAsked) {
  namespace fs = std::filesystem;
  const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  {
    GameDir game;
    const std::string before = Scrambled(PlainTable({{"Old", 30, 3}}));
    game.Write("hiscore.dat", before);
    fs::permissions(game.path() / "hiscore.dat", readOnly);
    game.SetKeys(kGameGivenUp + "Bob\r");
    const RunResult run = game.Run();
    EXPECT_EQ(run.exitCode, kFileAccessDenied);
    EXPECT_NE(run.output.find("Runtime error 005 at "), std::string::npos) << run.output;
    EXPECT_EQ(game.Read("hiscore.dat"), before);
    EXPECT_FALSE(game.Exists("zelvara.tmp"));
    EXPECT_GT(CountPixels(game.Screenshot(), 201, 1, 638, 478, 31), 0)
        << "the final board is still on the screen: no name was asked";
  }
  {
    GameDir game;
    const std::string full = Scrambled(PlainTable(FullTable()));
    game.Write("hiscore.dat", full);
    fs::permissions(game.path() / "hiscore.dat", readOnly);
    // A result without a place: its table, a key to leave it, then item 2 of the menu.
    game.SetKeys(kGameGivenUp + "x" + ChooseMenuItem(kHiscoresItem));
    EXPECT_EQ(game.Run().exitCode, 255);
    EXPECT_EQ(game.Read("hiscore.dat"), full);
    EXPECT_GT(RowPixels(game.Screenshot(), 10), 0) << "the table from the menu";
  }
}

// The tool, run in the game folder through the shell; returns its exit code.
int Tool(const GameDir& game, const std::string& arguments) {
  const std::string tool = ToolPath("zelvara-hiscore");
  const std::string command = "cd '" + game.path().string() + "' && '" + tool + "' " + arguments;
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(HiscoreTool, DecodesTheGamesFileAndEncodesItBack) {
  GameDir game;
  game.SetKeys(kGameGivenUp + "Ann\r");
  game.Run();
  const std::string stored = game.Read("hiscore.dat");

  ASSERT_EQ(Tool(game, "decode hiscore.dat > plain.txt"), 0);
  EXPECT_EQ(game.Read("plain.txt"), PlainTable({{"Ann", 36, 1}}));
  ASSERT_EQ(Tool(game, "encode < plain.txt > again.dat"), 0);
  EXPECT_EQ(game.Read("again.dat"), stored);
  ASSERT_EQ(Tool(game, "encode plain.txt copy.dat"), 0);
  EXPECT_EQ(game.Read("copy.dat"), stored);
  ASSERT_EQ(Tool(game, "decode - plain2.txt < hiscore.dat"), 0);
  EXPECT_EQ(game.Read("plain2.txt"), game.Read("plain.txt"));
}

// A UTF-8 terminal shows the names' letters; a file keeps the game's bytes for encode to take back.
TEST(HiscoreTool, ShowsNamesInUtf8OnAUtf8TerminalAndKeepsTheBytesInAFile) {
  if (std::system("command -v script > /dev/null") != 0) GTEST_SKIP() << "script is missing";
  GameDir game;
  game.SetKeys(kGameGivenUp + "J\x81rgen\r");
  game.Run();
  ASSERT_EQ(Tool(game, "decode hiscore.dat > plain.txt"), 0);
  EXPECT_EQ(game.Read("plain.txt"), PlainTable({{"J\x81rgen", 36, 1}}));

  // script runs the tool with a terminal as its standard output.
  const std::string tool = ToolPath("zelvara-hiscore");
  for (const auto& [locale, name] : {std::pair<std::string, std::string>{"C.UTF-8", "J\xC3\xBCrgen"},
                                     {"C", "J\x81rgen"}}) {
    const std::string command = "cd '" + game.path().string() + "' && LC_ALL=" + locale +
                                " script -qec \"'" + tool + "' decode hiscore.dat\" /dev/null" +
                                " > shown.txt";
    ASSERT_EQ(std::system(command.c_str()), 0) << locale;
    EXPECT_NE(game.Read("shown.txt").find("\r\n" + name + "\r"), std::string::npos)
        << locale << ": " << game.Read("shown.txt");
  }
}

TEST(HiscoreTool, ExplainsItselfAndRejectsWrongUse) {
  GameDir game;
  for (const char* help : {"--help", "decode --help", "encode x -h"}) {
    EXPECT_EQ(Tool(game, std::string(help) + " > help.txt"), 0) << help;
    EXPECT_NE(game.Read("help.txt").find("zelvara-hiscore decode"), std::string::npos) << help;
  }
  EXPECT_EQ(Tool(game, "--version > version.txt"), 0);
  EXPECT_EQ(game.Read("version.txt"), "zelvara-hiscore " ZELVARA_VERSION "\n");
  EXPECT_EQ(Tool(game, "> /dev/null 2>&1"), 2) << "no command";
  EXPECT_EQ(Tool(game, "unscramble > /dev/null 2>&1"), 2) << "unknown command";
  EXPECT_EQ(Tool(game, "decode --verbose > /dev/null 2>&1"), 2) << "unknown option";
  EXPECT_EQ(Tool(game, "decode a b c > /dev/null 2>&1"), 2) << "too many arguments";
  // After "--" a name may start with "-", even look like an option.
  game.Write("--help", Scrambled(PlainTable({{"Ann", 1, 1}})));
  EXPECT_EQ(Tool(game, "decode -- --help plain.txt"), 0);
  EXPECT_EQ(game.Read("plain.txt"), PlainTable({{"Ann", 1, 1}}));
  EXPECT_EQ(Tool(game, "decode missing.dat > /dev/null 2>&1"), 1) << "no such file";
  EXPECT_EQ(Tool(game, "decode lng > /dev/null 2>&1"), 1) << "a folder";
  EXPECT_EQ(Tool(game, "decode < lng > /dev/null 2>&1"), 1) << "a folder as standard input";
}

// Encode writes into what may be a live game folder: through the game's own replacement, under
// its lock, so that a second name of the table, a link at the temporary name and a game saving at
// the same moment lose nothing.
TEST(HiscoreTool, EncodeReplacesTheTableAsTheGameDoes) {
  namespace fs = std::filesystem;
  GameDir game;
  ScratchDir outside;
  outside.Write("victim.txt", "keep");
  game.Write("hiscore.dat", Scrambled(PlainTable({{"Old", 1, 1}})));
  fs::create_hard_link(game.path() / "hiscore.dat", game.path() / "backup.dat");
  fs::create_symlink(outside.path() / "victim.txt", game.path() / "zelvara.tmp");
  game.Write("plain.txt", PlainTable({{"New", 2, 2}}));

  const int lock =
      open((game.path() / kFolderLockFile).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_EQ(flock(lock, LOCK_EX), 0);
  int code = -1;
  std::thread encode([&] { code = Tool(game, "encode plain.txt hiscore.dat"); });
  // Once the tool has the lock file open, it waits for the lock.
  const fs::path lockFile = game.path() / kFolderLockFile;
  for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
       !FileOpenElsewhere(lockFile) && std::chrono::steady_clock::now() < until;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(FileOpenElsewhere(lockFile)) << "the tool never came to wait for the lock";
  EXPECT_EQ(Plain(game), PlainTable({{"Old", 1, 1}})) << "written while the lock was held";
  close(lock);
  encode.join();
  EXPECT_EQ(code, 0);
  EXPECT_EQ(Plain(game), PlainTable({{"New", 2, 2}}));
  EXPECT_EQ(Scrambled(game.Read("backup.dat")), PlainTable({{"Old", 1, 1}}));
  EXPECT_EQ(outside.Read("victim.txt"), "keep");
  EXPECT_FALSE(fs::exists(fs::symlink_status(game.path() / "zelvara.tmp")));
}

// The manual page's example: the table decoded into a file, a name added in a UTF-8 editor, and
// encoded again. Every letter comes back, those the game typed and those the editor did.
TEST(HiscoreTool, ARoundTripThroughAFileKeepsEveryLetter) {
  GameDir game;
  game.SetKeys(kGameGivenUp + "J\x81rgen\r");  // ü, as the game stores it
  game.Run();
  ASSERT_EQ(Tool(game, "decode hiscore.dat table.txt"), 0);
  EXPECT_EQ(game.Read("table.txt"), PlainTable({{"J\xC3\xBCrgen", 36, 1}})) << "UTF-8 in a file";
  game.Write("table.txt", game.Read("table.txt") + "Zo\xC3\xAB\n2\n5\n");
  ASSERT_EQ(Tool(game, "encode table.txt hiscore.dat"), 0);
  EXPECT_EQ(Plain(game), PlainTable({{"J\x81rgen", 36, 1}, {"Zo\x89", 2, 5}}));
}

// An output is the host path the shell names, never another file that a DOS name would stand
// for; the names the replacement uses and the input itself are refused, and the output is
// replaced through a rename, so that a second name of the old file keeps it.
TEST(HiscoreTool, AnOutputIsThePathAsItStandsAndIsReplacedWhole) {
  const std::string table = Scrambled(PlainTable({{"Ann", 3, 3}}));
  const std::string longName(100, 'n');
  const struct {
    const char* command;
    const char* output;
    int exitCode;
  } cases[] = {
      {"decode", "notes.txt", 0},  // beside Notes.TXT, which stays
      {"encode", "notes.txt", 0},
      {"decode", "my\\table.dat", 0},  // a backslash is a letter of the name
      {"encode", longName.c_str(), 0},   // no cut at 79 characters
      {"decode", "zelvara.lck", 1},
      {"encode", "ZELVARA.TMP", 1},
      {"decode", "hiscore.dat", 1},  // the input itself
      {"decode", "second.dat", 1},   // the input under a second name
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " into " + c.output);
    namespace fs = std::filesystem;
    GameDir game;
    game.Write("hiscore.dat", table);
    game.Write("plain.txt", PlainTable({{"Ann", 3, 3}}));
    game.Write("Notes.TXT", "keep");
    fs::create_hard_link(game.path() / "hiscore.dat", game.path() / "second.dat");
    const std::string command = c.command;
    const std::string input = command == "decode" ? "hiscore.dat" : "plain.txt";
    std::string arguments = command + " " + input + " '";
    arguments += c.output;
    arguments += "' 2> error.txt";
    EXPECT_EQ(Tool(game, arguments), c.exitCode) << game.Read("error.txt");
    EXPECT_EQ(game.Read("Notes.TXT"), "keep");
    EXPECT_EQ(game.Read("hiscore.dat"), table);
    if (c.exitCode == 0) {
      EXPECT_EQ(game.Read(c.output), command == "decode" ? PlainTable({{"Ann", 3, 3}}) : table);
    } else {
      EXPECT_NE(game.Read("error.txt"), "");
    }
  }
  // A decode over an older plain file renames the new one in: a second name keeps the old.
  namespace fs = std::filesystem;
  GameDir game;
  game.Write("hiscore.dat", table);
  game.Write("plain.txt", "old");
  fs::create_hard_link(game.path() / "plain.txt", game.path() / "kept.txt");
  ASSERT_EQ(Tool(game, "decode hiscore.dat plain.txt"), 0);
  EXPECT_EQ(game.Read("plain.txt"), PlainTable({{"Ann", 3, 3}}));
  EXPECT_EQ(game.Read("kept.txt"), "old");
  EXPECT_FALSE(game.Exists("zelvara.tmp"));
}

// A table edited on a modern system has LF line ends and UTF-8 names; the game reads CR LF and
// CP850, so encode turns the one into the other and refuses what the table cannot hold.
TEST(HiscoreTool, EncodeTakesLfAndUtf8AndRefusesWhatTheGameCannotRead) {
  const std::string header = "Zelvara 0.1 Hiscore table!";
  const struct {
    const char* what;
    std::string text;
    std::string plain;  // empty: refused
    std::string message = {};
  } cases[] = {
      {"LF line ends", header + "\nAnn\n3\n40\n", PlainTable({{"Ann", 3, 40}})},
      {"UTF-8 names", header + "\r\nJ\xC3\xBCrgen\r\n3\r\n40\r\nZo\xC3\xAB\n4\n4\n",
       PlainTable({{"J\x81rgen", 3, 40}, {"Zo\x89", 4, 4}})},
      {"CP850 bytes as decode writes them to a file", PlainTable({{"J\x81rgen", 3, 40}}),
       PlainTable({{"J\x81rgen", 3, 40}})},
      {"a character CP850 lacks", header + "\nEuro \xE2\x82\xAC\n3\n40\n", "",
       "line 2: \"\xE2\x82\xAC\""},
      {"Ctrl+Z, which ends the table", header + "\nA\x1a\n3\n40\n", "", "line 2: "},
      {"CP850 and UTF-8 in one file", header + "\nJ\x81rgen\n3\n40\nZo\xC3\xAB\n4\n4\n", "",
       "line 5 is in UTF-8 and line 2 in another encoding"},
      {"pegs that are no number", header + "\nAnn\nthree\n40\n", "", "line 3: \"three\""},
      {"seconds that are no number", header + "\nAnn\n3\n4 0\n", "", "line 4: \"4 0\""},
      {"seconds past 32 bits", header + "\nAnn\n3\n2147483648\n", "", "line 4: "},
      {"the largest number of seconds", header + "\nAnn\n0\n2147483647\n",
       PlainTable({{"Ann", 0, 2147483647}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameDir game;
    game.Write("plain.txt", c.text);
    game.Write("hiscore.dat", Scrambled(PlainTable({{"Old", 1, 1}})));
    const int code = Tool(game, "encode plain.txt hiscore.dat 2> error.txt");
    if (c.plain.empty()) {
      EXPECT_EQ(code, 1);
      EXPECT_NE(game.Read("error.txt").find(c.message), std::string::npos) << game.Read("error.txt");
      EXPECT_EQ(Plain(game), PlainTable({{"Old", 1, 1}}));
    } else {
      EXPECT_EQ(code, 0) << game.Read("error.txt");
      EXPECT_EQ(Plain(game), c.plain);
    }
  }
}

// Input past 1 MiB, far more than any table, is refused with a message instead of being read
// into memory without end; the limit on memory turns a reader without a bound into a failure.
TEST(HiscoreTool, ReadsNoInputPast1MiB) {
  GameDir game;
  std::filesystem::create_symlink("/dev/zero", game.path() / "endless.dat");
  game.Write("big.txt", std::string((1 << 20) + 1, 'x'));
  for (const char* arguments : {"decode endless.dat out.txt", "encode big.txt out.dat",
                                "decode - out.txt < endless.dat"}) {
    SCOPED_TRACE(arguments);
#ifndef __SANITIZE_ADDRESS__  // AddressSanitizer reserves far more address space than this
    const std::string limit = "ulimit -v 300000 && ";
#else
    const std::string limit;
#endif
    const std::string command = "cd '" + game.path().string() + "' && " + limit + "'" +
                                ToolPath("zelvara-hiscore") + "' " + arguments + " 2> error.txt";
    const int status = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1);
    EXPECT_NE(game.Read("error.txt").find("longer than 1 MiB"), std::string::npos)
        << game.Read("error.txt");
    EXPECT_FALSE(game.Exists("out.txt") || game.Exists("out.dat"));
  }
}

}  // namespace

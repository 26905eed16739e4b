// Hostile files in the game directory, one table of cases: empty files, line ends only, NUL and
// 26 bytes, 64 KiB lines, files past 1 MiB and links to a device, garbage, folders,
// symlink loops, odd hiscore tables. The real program
// runs headless on each; every case ends the way it should (a normal end or a clear runtime
// error), never with a crash or a hang, and no file changes but the one the case may change.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <string>

#include "dos/dosfile.h"
#include "host/posix/posix_calls.h"
#include "settings/settings.h"
#include "support/fixtures.h"
#include "support/hiscore_support.h"
#include "support/keys.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Keys from the main menu: each ends back in the menu, so kExit can follow.
const std::string kExit = ChooseMenuItem(kExitItem);
// Opens the hiscore table, and the "x" is the key that its last wait takes.
const std::string kTable = ChooseMenuItem(kHiscoresItem) + "x";
// Scrolls two lines down and one back up before Escape, so a short, empty or garbled help text is
// also moved through in both directions, not just drawn once.
const std::string kHelp = ChooseMenuItem(kHelpItem) + kDownArrow + kDownArrow + kUpArrow + "\x1b";
// The language list, which reads the first line of every language file; Enter takes the first
// language listed, Dutch.
const std::string kLanguages = ChooseMenuItem(kLanguageItem) + "\r";
// The key assignment: yes, six new keys, yes to store them (the question then comes again).
const std::string kSaveKeys = ChooseMenuItem(kAssignKeysItem) + "Y" + "qweasd" + "Y";
// A game given up at once (36 pegs) and the key of its last wait; then a name if it earns a
// place, and the table's key.
const std::string kGame = "\r\x1bx";
// A case must pick the variant that fits the table it lays out. With a place earned, the name
// prompt takes "Zed" and Enter; without one there is no prompt, and those letters would go to
// whatever screen reads keys next.
const std::string kGameWithName = kGame + "Zed\r" + "x";
const std::string kGameWithoutName = kGame + "x";

// The bytes look random but are the same in every run: the C++ standard fixes the output of
// mt19937 for a given seed. A case that fails can therefore be repeated exactly. The mask keeps
// the low 8 of the 32 bits drawn, so NUL, CR, LF and 26 can all turn up.
std::string Garbage(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  return bytes;
}

// Some cases compare the whole rewritten settings file with this text, so its line ends and the
// order of the sections must match what the program writes, byte for byte. The path stands alone
// on the line after its header, and the six keys follow one to a line.
std::string IniWithLanguage(const std::string& path) {
  return "[language]\r\n" + path + "\r\n[keys]\r\nw\r\ne\r\nd\r\nx\r\nz\r\na\r\n";
}
std::string ShippedIni() { return IniWithLanguage("lng\\english.lng"); }
// Builds the file as it lies on disk: first the plain text of the entries, then the scrambling.
// PlainOf goes the other way.
std::string Table(const std::vector<HiscoreEntry>& entries) {
  return Scrambled(PlainTable(entries));
}
// Names count up from E1 and each entry has one peg more than the one before, all with 100
// seconds. Entries(3, 1) gives E1 with 1 peg, E2 with 2 and E3 with 3. Fewer pegs rank higher, so
// the list is already in table order.
std::vector<HiscoreEntry> Entries(int count, int firstPegs) {
  std::vector<HiscoreEntry> entries;
  for (int k = 0; k < count; ++k)
    entries.push_back({'E' + std::to_string(k + 1), firstPegs + k, 100});
  return entries;
}

// Every entry of the folder as its content (a folder, a link and its target, or the bytes), so
// that any change to any file shows.
void AddEntries(const fs::path& root, const fs::path& folder,
                std::map<std::string, std::string>& files) {
  // The iterator gives entries in no fixed order and does not enter folders. The map sorts the
  // names, and the call further down handles each folder.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    // Names are relative to the root, not to the folder being read, so a nested file is
    // "lng/english.lng". The lists of files that a run may change use the same form.
    const std::string name = entry.path().lexically_relative(root).string();
    // The run's own files, and the folder lock's file that the first replacement makes.
    if (name == "screen.png" || name == "keys.bin" || name == kFolderLockFile) continue;
    // symlink_status looks at the link itself. Following it would fail on a loop, and a link to
    // /dev/zero would be read without end, so links are also sorted out before anything is opened.
    const fs::file_status status = entry.symlink_status();
    if (fs::is_symlink(status)) {
      files[name] = "link to " + fs::read_symlink(entry.path()).string();
    } else if (fs::is_directory(status)) {
      files[name] = "folder";
      AddEntries(root, entry.path(), files);
    } else {
      // Binary mode and stream buffer iterators keep every byte, white space and line ends
      // included, so a change of a single CR shows up.
      std::ifstream in(entry.path(), std::ios::binary);
      files[name] =
          std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  }
}

// The folder is both the root for the names and the place to start. Two snapshots can be compared
// name by name, one from before the run and one from after.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> files;
  AddEntries(folder, folder, files);
  return files;
}

// One row of the table. The test calls make on a fresh game folder, feeds keys to the program,
// compares the exit code and the files, and calls check last. Many rows that expect an error still
// end their keys with kExit: if the error does not come, the program can leave by the menu and the
// wrong exit code shows it.
struct Hostile {
  const char* what;
  std::function<void(GameDir&)> make;  // lays out the hostile file
  std::string keys;
  int exitCode;                           // 0 normal end, 1 no screen, or the runtime error number
  // Names as Snapshot gives them. A file listed here is left out of the comparison altogether, so
  // it may be changed, created or removed; what it should hold is for check to test. An empty list
  // means that nothing may change.
  std::vector<std::string> changes = {};  // the files the run may change
  std::function<void(const GameDir&)> check = nullptr;  // anything more to look at afterwards
};

// The old file has to go first, since a folder cannot be made where a file stands. Some cases pass
// a name that does not exist yet, so Remove must accept that too.
void Folder(GameDir& game, const std::string& name) {
  game.Remove(name);
  fs::create_directories(game.path() / name);
}
// A link to /dev/zero: a file that never ends.
void Endless(GameDir& game, const std::string& name) {
  // create_symlink fails if the name is taken, so the shipped file is removed first.
  game.Remove(name);
  fs::create_symlink("/dev/zero", game.path() / name);
}
// Makes two links that point at each other: for "lng/aloop.lng", that link leads to
// "aloop.lng.loop", which leads back to "aloop.lng". The targets are bare file names because a
// relative target is resolved from the folder that holds the link, not from the game folder.
void Loop(GameDir& game, const std::string& name) {
  game.Remove(name);
  fs::create_symlink(fs::path(name).filename().string() + ".loop", game.path() / name);
  fs::create_symlink(fs::path(name).filename(), game.path() / (name + ".loop"));
}

// Scrambling is its own inverse, so the function that scrambles a table also makes the file
// readable again.
std::string PlainOf(const GameDir& game) { return Scrambled(game.Read("hiscore.dat")); }

// The functions in the rows run after this one has returned, so they capture longLine by value; a
// reference would be left dangling. Each row gets its own folder, so rows can be added or moved
// freely. Unless a row replaces it, hiscore.dat holds the single entry that the test writes
// beforehand.
std::vector<Hostile> Cases() {
  const std::string longLine(64 * 1024, 'L');
  return {
      // The settings file.
      {"empty settings file: no language, no keys, a menu without words",
       [](GameDir& g) { g.Write("zelvara.ini", ""); }, kExit, 0},
      {"settings of only CRs", [](GameDir& g) { g.Write("zelvara.ini", std::string(5000, '\r')); },
       kExit, 0},
      {"settings of only LFs: one line that is no header",
       [](GameDir& g) { g.Write("zelvara.ini", std::string(5000, '\n')); }, kExit, 0},
      {"settings of NUL bytes", [](GameDir& g) { g.Write("zelvara.ini", std::string(300, '\0')); },
       kExit, 0},
      {"26 right after the language header: an empty language path",
       [](GameDir& g) { g.Write("zelvara.ini", "[language]\r\n\x1a" + ShippedIni()); }, kExit,
       kFileNotFound},
      {"26 inside the keys: the keys after it are 26, the game still plays",
       [](GameDir& g) {
         // The text ends at the 26, so the first two keys are read and four are missing. The game
         // is started with Enter and given up with Escape, so the run does not depend on the lost
         // keys.
         g.Write("zelvara.ini", "[language]\r\nlng\\english.lng\r\n[keys]\r\nw\r\ne\x1a\r\nd\r\n");
       },
       kGameWithName + kExit,
       0,
       {"hiscore.dat"}},
      {"a 64 KiB line before the sections",
       [longLine](GameDir& g) { g.Write("zelvara.ini", longLine + "\r\n" + ShippedIni()); }, kExit,
       0},
      {"a 64 KiB language path: cut to 255 characters, no such file",
       [longLine](GameDir& g) { g.Write("zelvara.ini", IniWithLanguage(longLine)); }, kExit,
       kFileNotFound},
      {"binary garbage as settings", [](GameDir& g) { g.Write("zelvara.ini", Garbage(4000, 1)); },
       kExit, 0},
      {"settings file is a folder", [](GameDir& g) { Folder(g, "zelvara.ini"); }, kExit, kFileAccessDenied},
      {"settings file is a symlink loop", [](GameDir& g) { Loop(g, "zelvara.ini"); }, kExit, kHardwareFailure},
      {"no settings file", [](GameDir& g) { g.Remove("zelvara.ini"); }, kExit, kFileNotFound},
      {"settings file is a link to an endless device: refused at once",
       [](GameDir& g) { Endless(g, "zelvara.ini"); }, kExit, kFileAccessDenied},
      {"language path names a folder",
       [](GameDir& g) { g.Write("zelvara.ini", IniWithLanguage("lng")); }, kExit,
       kFileAccessDenied},
      {"language path in a missing folder",
       [](GameDir& g) { g.Write("zelvara.ini", IniWithLanguage("nolng\\english.lng")); }, kExit,
       kPathNotFound},
      {"NUL inside the language path: the name ends there, so the help path is wrong",
       [](GameDir& g) { g.Write("zelvara.ini", IniWithLanguage("lng\\english.lng\0"s)); },
       kHelp + kExit, kFileNotFound},
      {"temporary file name taken by a folder that holds a file: the key rewrite fails, the "
       "settings stay",
       [](GameDir& g) { g.Write("zelvara.tmp/inside", "x"); }, kSaveKeys, kFileAccessDenied},
      {"26 in the settings: the key rewrite keeps what comes before it",
       [](GameDir& g) {
         // The 26 stands at the start of its own line, so the note before it is a complete line
         // and has to survive the rewrite.
         g.Write("zelvara.ini", ShippedIni() + "; note\r\n\x1a trailing bytes\r\n");
       },
       kSaveKeys + "n" + kExit,
       0,
       {"zelvara.ini"},
       [](const GameDir& g) {
         // The six new keys stand in the order typed, the language and the note are kept, and the
         // 26 is gone together with all that followed it. The extra "n" in this row's keys answers
         // the question that comes again after storing.
         EXPECT_EQ(g.Read("zelvara.ini"), "[language]\r\nlng\\english.lng\r\n"
                                          "[keys]\r\nq\r\nw\r\ne\r\na\r\ns\r\nd\r\n"
                                          "; note\r\n");
       }},

      // The language file.
      {"empty language file", [](GameDir& g) { g.Write("lng/english.lng", ""); }, kExit, 0},
      {"language file of one line", [](GameDir& g) { g.Write("lng/english.lng", "Only a name"); },
       kTable + kExit, 0},
      {"language file of only CRs",
       [](GameDir& g) { g.Write("lng/english.lng", std::string(100, '\r')); }, kExit, 0},
      {"language file of only LFs",
       [](GameDir& g) { g.Write("lng/english.lng", std::string(100, '\n')); }, kExit, 0},
      {"language file of NUL bytes and 26 in the middle",
       [](GameDir& g) {
         // "after" is a literal of its own on purpose: a hex escape takes all the hex digits that
         // follow, so in one literal the "af" would become part of the \x1a.
         g.Write("lng/english.lng",
                 "Name\r\n" + std::string(40, '\0') + "\r\nGame\x1a" + "after\r\n");
       },
       kExit, 0},
      {"language file of 64 KiB lines",
       [longLine](GameDir& g) {
         std::string lines;
         // Each line is 65,538 bytes with its line end, so 15 lines make 983,070 bytes, just under
         // 1 MiB (1,048,576). A 16th line would go past it and turn this into the case of the next
         // row.
         for (int n = 0; n < 15; ++n) lines += longLine + "\r\n";
         g.Write("lng/english.lng", lines);
       },
       kTable + kHelp + kExit, 0},
      {"language file past 1 MiB: a read error",
       [longLine](GameDir& g) {
         std::string lines;
         // 34 lines of 65,538 bytes make 2,228,292 bytes, well past 1 MiB.
         for (int n = 0; n < 34; ++n) lines += longLine + "\r\n";
         g.Write("lng/english.lng", lines);
       },
       kExit, kDiskReadError},
      {"language file of binary garbage, listed among the languages",
       [](GameDir& g) { g.Write("lng/english.lng", Garbage(2000, 2)); },
       kTable + kLanguages + kExit,
       0,
       {"zelvara.ini"},
       [](const GameDir& g) {
         // Comparing the whole file shows two things at once: the new language was stored, and the
         // keys section came through unchanged.
         EXPECT_EQ(g.Read("zelvara.ini"), IniWithLanguage("lng\\dutch.lng"));
       }},
      {"symlink loops and a folder named like language files are not listed",
       [](GameDir& g) {
         // Both names start with "a", ahead of dutch.lng. If either were listed by file name,
         // Enter would take it and the settings would name it instead of Dutch.
         Loop(g, "lng/aloop.lng");
         Folder(g, "lng/afolder.lng");
       },
       kLanguages + kExit,
       0,
       {"zelvara.ini"},
       [](const GameDir& g) {
         EXPECT_EQ(g.Read("zelvara.ini"), IniWithLanguage("lng\\dutch.lng"));
       }},
      {"language file is a folder", [](GameDir& g) { Folder(g, "lng/english.lng"); }, kExit,
       kFileAccessDenied},
      {"language file is a symlink loop", [](GameDir& g) { Loop(g, "lng/english.lng"); }, kExit,
       kHardwareFailure},
      {"language file is a link to an endless device: refused at once",
       [](GameDir& g) { Endless(g, "lng/english.lng"); }, kExit, kFileAccessDenied},

      // The help file.
      {"empty help file", [](GameDir& g) { g.Write("lng/english.hlp", ""); }, kHelp + kExit, 0},
      {"help file of only CRs",
       [](GameDir& g) { g.Write("lng/english.hlp", std::string(3000, '\r')); }, kHelp + kExit, 0},
      {"help file of only LFs",
       [](GameDir& g) { g.Write("lng/english.hlp", std::string(3000, '\n')); }, kHelp + kExit, 0},
      {"help file with a 64 KiB line and 26 in the middle",
       [longLine](GameDir& g) {
         g.Write("lng/english.hlp", longLine + "\r\n" + std::string(20, '\0') + "\x1a" + longLine);
       },
       kHelp + kExit, 0},
      {"help file of binary garbage",
       [](GameDir& g) { g.Write("lng/english.hlp", Garbage(20000, 3)); }, kHelp + kExit, 0},
      {"help file is a folder", [](GameDir& g) { Folder(g, "lng/english.hlp"); }, kHelp + kExit, kFileAccessDenied},
      {"help file is missing", [](GameDir& g) { g.Remove("lng/english.hlp"); }, kHelp + kExit, kFileNotFound},
      {"help file is a link to an endless device: refused at once",
       [](GameDir& g) { Endless(g, "lng/english.hlp"); }, kHelp + kExit, kFileAccessDenied},

      // The hiscore file.
      {"empty hiscore file: the game's result makes it a table",
       [](GameDir& g) { g.Write("hiscore.dat", ""); },
       kTable + kGameWithName + kExit,
       0,
       {"hiscore.dat"},
       [](const GameDir& g) { EXPECT_EQ(PlainOf(g), "\r\nZed\r\n36\r\n1\r\n"); }},
      {"hiscore file of 11 entries: a result better than the 11th only earns no place",
       [](GameDir& g) {
         // E1 to E10 hold 1 to 10 pegs and fill the ten places. The game's 36 pegs beat only the
         // 40 of E11, so no name is asked. The row lists no file that may change, so the file must
         // also keep its eleventh entry.
         std::vector<HiscoreEntry> eleven = Entries(10, 1);
         eleven.push_back({"E11", 40, 100});
         g.Write("hiscore.dat", Table(eleven));
       },
       kTable + kGameWithoutName + kExit, 0},
      {"hiscore file of 11 entries: a better result keeps the best ten",
       [](GameDir& g) { g.Write("hiscore.dat", Table(Entries(11, 37))); },
       kGameWithName + kExit,
       0,
       {"hiscore.dat"},
       [](const GameDir& g) {
         // The file held E1 to E11 with 37 to 47 pegs. Zed's 36 goes to the top, E1 to E9 (37 to
         // 45) follow, and E10 and E11 drop out.
         std::vector<HiscoreEntry> expected = Entries(9, 37);
         expected.insert(expected.begin(), {"Zed", 36, 1});
         EXPECT_EQ(PlainOf(g), PlainTable(expected));
       }},
      {"hiscore file with negative and extreme numbers",
       [](GameDir& g) {
         // 2147483647 is the largest signed 32-bit number. Max has the same 36 pegs as the game's
         // result, so this row also tests how a tie is settled.
         g.Write("hiscore.dat", Table({{"Neg", -5, -100}, {"Max", 36, 2147483647}}));
       },
       kTable + kGameWithName + kExit,
       0,
       {"hiscore.dat"},
       [](const GameDir& g) {
         // Fewer pegs come first, so -5 stays on top. At 36 pegs each, the shorter time decides:
         // Zed with 1 second goes before Max.
         EXPECT_EQ(PlainOf(g),
                   PlainTable({{"Neg", -5, -100}, {"Zed", 36, 1}, {"Max", 36, 2147483647}}));
       }},
      {"hiscore file with a number beyond 32 bits: the table shows it, a game ends with 106",
       [](GameDir& g) {
         // The entry is written out as text because its pegs, 99999999999, lie beyond the
         // 2147483647 that a signed 32-bit number can hold.
         g.Write("hiscore.dat",
                 Scrambled(std::string(kPlainHeader) + "Big\r\n99999999999\r\n1\r\n"));
       },
       kTable + kGameWithName + kExit, kInvalidNumericFormat},
      // Unscrambled, a plain file is garbled: here one line end is left, so it reads as a header
      // and one entry of a garbled name and no numbers (0 pegs, 0 seconds). The result earns a
      // place after it; the entries before are lost in the garble.
      {"hiscore file left plain: read as one garbled entry",
       [](GameDir& g) { g.Write("hiscore.dat", PlainTable(Entries(3, 1))); },
       kTable + kGameWithName + kExit,
       0,
       {"hiscore.dat"},
       [](const GameDir& g) {
         const std::string plain = PlainOf(g);
         // Only the end of the text is compared, as the name before it is garbled. The two numbers
         // that the entry lacked are written back as 0, and with 0 pegs it ranks ahead of Zed's
         // 36.
         EXPECT_TRUE(plain.ends_with("\r\n0\r\n0\r\nZed\r\n36\r\n1\r\n")) << plain;
         int lines = 0;
         // Each search starts two characters on, just behind the CR LF found last, so no pair is
         // counted twice.
         for (std::size_t at = plain.find("\r\n"); at != std::string::npos;
              at = plain.find("\r\n", at + 2)) {
           ++lines;
         }
         // One line for the header and three for each of the two entries: 1 + 3 + 3 = 7.
         EXPECT_EQ(lines, 7) << "the garbled header, the garbled entry and the new one";
       }},
      {"hiscore file left plain and then damaged: a game ends with 106",
       [](GameDir& g) {
         // The pegs line "3x" starts with a digit but is no number. The run is expected to end
         // during the game, so this row's keys have no kExit.
         g.Write("hiscore.dat", Scrambled(std::string(kPlainHeader) + "Ann\r\n3x\r\n7\r\n"));
       },
       kTable + kGame, 106},
      {"hiscore file of garbage", [](GameDir& g) { g.Write("hiscore.dat", Garbage(500, 4)); },
       kTable + kExit, 0},
      {"hiscore file of 64 KiB lines",
       [longLine](GameDir& g) {
         g.Write("hiscore.dat", Scrambled(std::string(kPlainHeader) + longLine + "\r\n5\r\n5\r\n"));
       },
       kTable + kGameWithName + kExit,
       0,
       {"hiscore.dat"},
       [longLine](const GameDir& g) {
         // The name is cut to its first 255 characters, and the cut name is what goes back to the
         // file. Its 5 pegs keep it ahead of Zed.
         EXPECT_EQ(PlainOf(g), PlainTable({{longLine.substr(0, 255), 5, 5}, {"Zed", 36, 1}}));
       }},
      {"hiscore file is a folder", [](GameDir& g) { Folder(g, "hiscore.dat"); }, kTable + kExit,
       kFileAccessDenied},
      {"hiscore file is a symlink loop", [](GameDir& g) { Loop(g, "hiscore.dat"); }, kTable + kExit,
       kHardwareFailure},
      {"hiscore file is a link to an endless device: the table screen refuses it at once",
       [](GameDir& g) { Endless(g, "hiscore.dat"); }, kTable + kExit, kFileAccessDenied},
      {"hiscore file is a link to an endless device: a game refuses it at once, no name asked",
       [](GameDir& g) { Endless(g, "hiscore.dat"); }, kGameWithName + kExit, kFileAccessDenied},

      // The driver and the fonts.
      {"driver file of garbage: the screen does not open",
       [](GameDir& g) { g.Write("drv/svga256.drv", "output = headless\n" + Garbage(300, 5)); },
       kExit, 1},
      {"driver file is a folder: the screen does not open",
       [](GameDir& g) { Folder(g, "drv/svga256.drv"); }, kExit, 1},
      {"font files damaged: the text falls back to the bitmap font",
       [](GameDir& g) {
         // One font holds garbage and the other nothing at all, so both kinds of damage are met in
         // one run.
         g.Write("drv/rowmant.jhf", Garbage(5000, 6));
         g.Write("drv/rowmans.jhf", "");
       },
       kTable + kHelp + kExit, 0},
      {"font files are symlink loops",
       [](GameDir& g) {
         Loop(g, "drv/rowmant.jhf");
         Loop(g, "drv/rowmans.jhf");
       },
       kTable + kExit, 0},
  };
}

// Runs each row in turn: lay out, snapshot, run, snapshot again, compare. The checks are EXPECT,
// not ASSERT, so a row that fails does not keep the later ones from running, and SCOPED_TRACE puts
// the row's title into each failure message.
TEST(HostileFiles, EachEndsAsItShouldAndChangesNoOtherFile) {
  int tried = 0;
  for (const Hostile& c : Cases()) {
    SCOPED_TRACE(c.what);
    GameDir game;
    // Written before make, so rows about hiscore.dat can replace it and the others start from a
    // known table. With one entry of 2 pegs in it, a game of 36 pegs earns second place, which is
    // why such rows use kGameWithName.
    game.Write("hiscore.dat", Table({{"Keep", 2, 2}}));
    c.make(game);
    game.SetKeys(c.keys);
    // Taken after make, so the hostile file itself is part of what must stay the same.
    std::map<std::string, std::string> before = Snapshot(game.path());
    const RunResult run = game.Run();
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    // 0 and 1 are no runtime errors, so the report is looked for only above them.
    if (c.exitCode > 1) {
      char expected[32];
      // The number is padded to three digits: 5 becomes "005", while 106 stays as it is. The text
      // takes 21 characters and the closing NUL, so it fits the 32 bytes.
      std::snprintf(expected, sizeof expected, "Runtime error %03d at ", c.exitCode);
      EXPECT_NE(run.output.find(expected), std::string::npos) << run.output;
      // Right after the report, standard error names the file and what went wrong.
      EXPECT_NE(run.output.find(".\r\nzelvara: cannot "), std::string::npos) << run.output;
    }
    // A normal end has to be silent, so a stray warning also fails the row.
    if (c.exitCode == 0) {
      EXPECT_EQ(run.output, "");
    }
    std::map<std::string, std::string> after = Snapshot(game.path());
    for (const std::string& name : c.changes) {
      // Erased from both maps: left in one of them, the name would be reported as changed or as
      // newly appeared.
      before.erase(name);
      after.erase(name);
    }
    for (const auto& [name, content] : before) {
      // contains has to come first. after[name] alone would add a missing name with empty content,
      // and an empty file that the run had deleted would pass as unchanged.
      EXPECT_TRUE(after.contains(name) && after[name] == content) << name << " changed";
    }
    // The loop above goes by the old names and cannot see new ones. This one finds files that the
    // run left behind, such as a temporary file.
    for (const auto& [name, content] : after)
      EXPECT_TRUE(before.contains(name)) << name << " appeared";
    // A row without a check holds an empty function, which tests as false; calling it would throw.
    if (c.check) c.check(game);
    ++tried;
  }
  std::printf("%d hostile files tried\n", tried);
}

// A file the player may not read. As the superuser reads anyway, the host refuses it here.
TEST(HostileFiles, AnUnreadableSettingsFileEndsWithError5) {
  GameDir dir;
  // LoadSettings is called directly in this test, so it goes through the replaced call. Only this
  // exact name is refused.
  Posix().openat = [](int folder, const char* path, int flags, int mode) {
    if (std::string_view(path) == "zelvara.ini") {
      // The real call reports a failure in the same way, by returning -1 with the reason in errno.
      errno = EACCES;
      return -1;
    }
    // Goes to the real table, not through Posix(): that now holds this very function, which would
    // call itself without end.
    return RealPosixCalls().openat(folder, path, flags, mode);
  };
  testing::internal::CaptureStdout();
  const std::optional<int> code = ExitCodeOf(LoadSettings);
  const std::string output = testing::internal::GetCapturedStdout();
  // The table is shared by the whole test process, so it is put back before the checks; otherwise
  // later tests would be refused their settings file too.
  Posix() = RealPosixCalls();
  // If no exit code came back, the empty optional compares unequal to the number and the check
  // fails.
  EXPECT_EQ(code, kFileAccessDenied);
  EXPECT_TRUE(output.starts_with("Runtime error 005 at ")) << output;
}

// The same refusal, this time from real file permissions and through the whole program. The
// superuser may open the file regardless, so under that account the expected error would not come
// and the test is skipped.
TEST(HostileFiles, AnUnreadableSettingsFileOnDiskEndsWithError5) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  GameDir game;
  // Takes away all permission bits, the owner's included, since the program runs as the user who
  // owns the file.
  fs::permissions(game.path() / "zelvara.ini", fs::perms::none);
  game.SetKeys(kExit);
  const RunResult run = game.Run();
  EXPECT_EQ(run.exitCode, kFileAccessDenied);
  EXPECT_TRUE(run.output.starts_with("Runtime error 005 at ")) << run.output;
}

}  // namespace

// Saves that nothing in the game folder can turn against the player: links and leftovers at the
// temporary name, a lock file that is no file or stays held, pipes and devices where a file
// should be, a linked settings or hiscore file, closed standard descriptors and a closed pipe.
// The real program runs headless on each, and the files are looked at afterwards.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "dos/dosfile.h"
#include "dos/system.h"
#include "support/fixtures.h"
#include "support/hiscore_support.h"
#include "support/keys.h"
#include "support/process.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using std::chrono::steady_clock;

const std::string kExit = ChooseMenuItem(kExitItem);
// A game given up at once (36 pegs, 1 second) up to its final wait's key.
const std::string kGame = "\r\x1bx";
const std::string kGameWithName = kGame + "Zed\r" + "x";
// The key assignment: yes, six new keys, yes to store them, no to the question that follows.
const std::string kSaveKeys = ChooseMenuItem(kAssignKeysItem) + "Y" + "qweasd" + "Y" + "n";

const std::vector<HiscoreEntry> kOld = {{"Keep", 2, 2}};
const std::string kNewPlain = PlainTable({{"Keep", 2, 2}, {"Zed", 36, 1}});

std::string PlainOf(const GameDir& game) { return Scrambled(game.Read("hiscore.dat")); }

bool IsLink(const fs::path& path) { return fs::is_symlink(fs::symlink_status(path)); }

bool ReportsError(const RunResult& run, int code) {
  char expected[32];
  std::snprintf(expected, sizeof expected, "Runtime error %03d at ", code);
  return run.output.find(expected) != std::string::npos;
}

// ---- Whatever stands at the temporary name, and a lock file that is no plain file ----

struct Leftover {
  const char* what;
  std::function<void(GameDir&, const fs::path& outside)> make;
  int exitCode;  // 0: the result is saved; otherwise refused with this error before the name
};

std::vector<Leftover> Leftovers() {
  const auto link = [](const std::string& to, const std::string& name) {
    return [to, name](GameDir& g, const fs::path& outside) {
      fs::create_symlink(to == "outside" ? outside / "victim.txt" : fs::path(to), g.path() / name);
    };
  };
  return {
      {"zelvara.tmp links to a file outside the folder", link("outside", "zelvara.tmp"), 0},
      {"zelvara.tmp links to hiscore.dat", link("hiscore.dat", "zelvara.tmp"), 0},
      {"zelvara.tmp links to zelvara.ini", link("zelvara.ini", "zelvara.tmp"), 0},
      {"zelvara.tmp links to /dev/null", link("/dev/null", "zelvara.tmp"), 0},
      {"zelvara.tmp is a dangling link", link("gone/nowhere", "zelvara.tmp"), 0},
      {"zelvara.tmp is a hard link to hiscore.dat",
       [](GameDir& g, const fs::path&) {
         fs::create_hard_link(g.path() / "hiscore.dat", g.path() / "zelvara.tmp");
       },
       0},
      {"zelvara.tmp is a plain file left over",
       [](GameDir& g, const fs::path&) { g.Write("zelvara.tmp", "half a table"); }, 0},
      {"zelvara.tmp is a read-only file left over",
       [](GameDir& g, const fs::path&) {
         g.Write("zelvara.tmp", "old");
         fs::permissions(g.path() / "zelvara.tmp", fs::perms::owner_read);
       },
       0},
      {"zelvara.tmp is an empty folder",
       [](GameDir& g, const fs::path&) { fs::create_directory(g.path() / "zelvara.tmp"); }, 0},
      {"zelvara.tmp is a FIFO",
       [](GameDir& g, const fs::path&) { mkfifo((g.path() / "zelvara.tmp").c_str(), 0644); }, 0},
      {"zelvara.tmp is a folder that holds a file: refused before the name",
       [](GameDir& g, const fs::path&) { g.Write("zelvara.tmp/inside", "x"); }, kFileAccessDenied},
      {"zelvara.lck is a folder: refused before the name",
       [](GameDir& g, const fs::path&) { fs::create_directory(g.path() / kFolderLockFile); }, kFileAccessDenied},
      {"zelvara.lck is a FIFO: refused before the name",
       [](GameDir& g, const fs::path&) { mkfifo((g.path() / kFolderLockFile).c_str(), 0644); }, kFileAccessDenied},
      {"zelvara.lck is a dangling link to outside: refused before the name, nothing made there",
       link("outside", kFolderLockFile), kFileAccessDenied},
  };
}

TEST(Saves, WhateverStandsAtTheTemporaryNameNeverTurnsTheSaveAgainstThePlayer) {
  for (const Leftover& c : Leftovers()) {
    SCOPED_TRACE(c.what);
    GameDir game;
    ScratchDir outside;
    outside.Write("victim.txt", "the player's own file\n");
    game.Write("hiscore.dat", Scrambled(PlainTable(kOld)));
    const std::string ini = game.Read("zelvara.ini");
    c.make(game, outside.path());
    // Refused before the name: the keys end at the final wait, so a name asked would end the
    // run with 255 instead.
    game.SetKeys(c.exitCode == 0 ? kGameWithName + kExit : kGame);
    const RunResult run = game.Run();
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    if (c.exitCode != 0) {
      EXPECT_TRUE(ReportsError(run, c.exitCode)) << run.output;
      EXPECT_EQ(PlainOf(game), PlainTable(kOld));
    } else {
      EXPECT_EQ(run.output, "");
      EXPECT_FALSE(IsLink(game.path() / "hiscore.dat"));
      EXPECT_EQ(PlainOf(game), kNewPlain);
      EXPECT_FALSE(fs::exists(fs::symlink_status(game.path() / "zelvara.tmp")));
    }
    EXPECT_EQ(outside.Read("victim.txt"), "the player's own file\n");
    EXPECT_EQ(fs::directory_iterator(outside.path())->path().filename(), "victim.txt");
    EXPECT_FALSE(fs::exists(outside.path() / kFolderLockFile));
    EXPECT_EQ(game.Read("zelvara.ini"), ini);
    EXPECT_EQ(fs::hard_link_count(game.path() / "hiscore.dat"), 1u);
    // The next start reads both files and shows the table.
    game.SetKeys(ChooseMenuItem(kHiscoresItem) + "x" + kExit);
    EXPECT_EQ(game.Run().exitCode, 0);
  }
}

TEST(Saves, TheKeyRewriteRemovesALinkAtTheTemporaryNameAndWritesNothingThrough) {
  GameDir game;
  ScratchDir outside;
  outside.Write("victim.txt", "keep me");
  fs::create_symlink(outside.path() / "victim.txt", game.path() / "zelvara.tmp");
  game.SetKeys(kSaveKeys + kExit);
  EXPECT_EQ(game.Run().exitCode, 0);
  EXPECT_EQ(outside.Read("victim.txt"), "keep me");
  EXPECT_NE(game.Read("zelvara.ini").find("[keys]\r\nq\r\nw\r\ne\r\na\r\ns\r\nd\r\n"),
            std::string::npos);
}

// Permissions do not bind the superuser, so these run as anyone else only.
TEST(Saves, AFolderOrLockThePlayerCannotWriteIsRefusedBeforeTheName) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  const std::vector<std::pair<const char*, std::function<void(GameDir&)>>> cases = {
      {"a read-only folder",
       [](GameDir& g) {
         fs::permissions(g.path(), fs::perms::owner_write | fs::perms::group_write |
                                       fs::perms::others_write,
                         fs::perm_options::remove);
       }},
      {"a lock file the player may not open",
       [](GameDir& g) {
         g.Write(kFolderLockFile, "");
         fs::permissions(g.path() / kFolderLockFile, fs::perms::owner_read);
       }},
  };
  for (const auto& [what, make] : cases) {
    SCOPED_TRACE(what);
    GameDir game;
    game.Write("hiscore.dat", Scrambled(PlainTable(kOld)));
    game.SetKeys(kGame);
    make(game);
    const RunResult run = game.Run();
    EXPECT_EQ(run.exitCode, kFileAccessDenied) << run.output;
    EXPECT_EQ(PlainOf(game), PlainTable(kOld));
    fs::permissions(game.path(), fs::perms::owner_all, fs::perm_options::add);
  }
}

// ---- A linked settings or hiscore file keeps its link ----

TEST(Saves, ALinkedHiscoreOrSettingsFileKeepsItsLinkAndTheFileItNamesIsReplaced) {
  GameDir game;
  ScratchDir synced;
  synced.Write("hiscore.dat", Scrambled(PlainTable(kOld)));
  fs::rename(game.path() / "zelvara.ini", synced.path() / "zelvara.ini");
  fs::create_symlink(synced.path() / "hiscore.dat", game.path() / "hiscore.dat");
  // A relative link, through a second link, as a player may well make them.
  fs::create_symlink(synced.path() / "zelvara.ini", game.path() / "settings.ini");
  fs::create_symlink("settings.ini", game.path() / "zelvara.ini");
  game.SetKeys(kGameWithName + kSaveKeys + kExit);
  const RunResult run = game.Run();
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(IsLink(game.path() / "hiscore.dat"));
  EXPECT_TRUE(IsLink(game.path() / "zelvara.ini"));
  EXPECT_TRUE(IsLink(game.path() / "settings.ini"));
  EXPECT_EQ(Scrambled(synced.Read("hiscore.dat")), kNewPlain);
  EXPECT_NE(synced.Read("zelvara.ini").find("[keys]\r\nq\r\nw\r\ne\r\na\r\ns\r\nd\r\n"),
            std::string::npos);
  EXPECT_FALSE(fs::exists(fs::symlink_status(synced.path() / "zelvara.tmp")));
  EXPECT_FALSE(fs::exists(fs::symlink_status(game.path() / "zelvara.tmp")));
  // Locked in both: the game folder's turns, and the linked folder's, where the rename happens.
  EXPECT_TRUE(fs::exists(game.path() / kFolderLockFile));
  EXPECT_TRUE(fs::exists(synced.path() / kFolderLockFile));
}

// ---- Pipes and devices where a file should be ----

TEST(Saves, APipeOrADeviceWhereAFileShouldBeEndsWithError5AtOnce) {
  const std::vector<std::tuple<const char*, const char*, std::string>> cases = {
      {"hiscore.dat is a FIFO held open by a silent writer", "hiscore.dat",
       ChooseMenuItem(kHiscoresItem) + "x"},
      {"hiscore.dat is a FIFO, at the end of a game", "hiscore.dat", kGameWithName},
      {"hiscore.dat links to /dev/zero", "hiscore.dat", ChooseMenuItem(kHiscoresItem) + "x"},
      {"zelvara.ini is a FIFO held open by a silent writer", "zelvara.ini", ""},
      {"zelvara.ini links to /dev/zero", "zelvara.ini", ""},
      {"the language file links to /dev/zero", "lng/english.lng", ""},
      {"the help file is a FIFO", "lng/english.hlp", ChooseMenuItem(kHelpItem)},
  };
  for (const auto& [what, name, keys] : cases) {
    SCOPED_TRACE(what);
    GameDir game;
    game.Remove(name);
    int writer = -1;
    if (std::string(what).find("FIFO") != std::string::npos) {
      ASSERT_EQ(mkfifo((game.path() / name).c_str(), 0644), 0);
      writer = open((game.path() / name).c_str(), O_RDWR | O_NONBLOCK);  // never writes
    } else {
      fs::create_symlink("/dev/zero", game.path() / name);
    }
    game.SetKeys(keys + kExit);
    const auto start = steady_clock::now();
    const RunResult run = game.Run();
    EXPECT_EQ(run.exitCode, kFileAccessDenied) << run.output;
    EXPECT_TRUE(ReportsError(run, kFileAccessDenied)) << run.output;
    EXPECT_LT(steady_clock::now() - start, std::chrono::seconds(5));
    if (writer >= 0) close(writer);
  }
}

// ---- A lock that another program holds ----

// Holds the folder lock of a game folder as another game (or any program) would.
class HeldLock {
 public:
  explicit HeldLock(const GameDir& game)
      : fd_(open((game.path() / kFolderLockFile).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
    EXPECT_EQ(flock(fd_, LOCK_EX), 0);
  }
  ~HeldLock() { close(fd_); }

 private:
  int fd_;
};

// Whether the program pauses in the wait for the lock, between its tries: with its keys read
// from a file, a poll of no descriptor at all, which only a pause makes.
bool InLockWait(const StartedGame& run) {
  std::ifstream syscall("/proc/" + std::to_string(run.pid()) + "/syscall");
  long number = -1;
  std::string descriptors;
  return static_cast<bool>(syscall >> number >> descriptors) && number == SYS_ppoll &&
         descriptors == "0x0";
}

// Returns once the program pauses in the wait for the lock; fails the test if it never does.
void AwaitLockWait(const StartedGame& run) {
  for (auto until = steady_clock::now() + std::chrono::seconds(30); !InLockWait(run);) {
    if (steady_clock::now() > until || ProcessState(run.pid()) == 'Z') {
      ADD_FAILURE() << "the game never came to wait for the lock";
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

TEST(Saves, AHeldLockEndsTheGameWithError33PastItsBoundAndTheTableStays) {
  GameDir game;
  game.Write("hiscore.dat", Scrambled(PlainTable(kOld)));
  HeldLock held(game);
  game.SetKeys(kGameWithName);
  // The wait began after the start and before the program was first seen in it, however long
  // a loaded machine takes to start it and play the game up to the save.
  const auto start = steady_clock::now();
  StartedGame run(game);
  AwaitLockWait(run);
  const auto seenWaiting = steady_clock::now();
  const int code = run.EndWithin(std::chrono::seconds(20));
  const auto end = steady_clock::now();
  EXPECT_EQ(code, kLockViolation) << run.Output();
  EXPECT_NE(run.Output().find("Runtime error 033 at "), std::string::npos) << run.Output();
  EXPECT_GE(end - start, std::chrono::seconds(10));
  EXPECT_LT(end - seenWaiting, std::chrono::seconds(13));
  EXPECT_EQ(PlainOf(game), PlainTable(kOld));
  EXPECT_FALSE(game.Exists("zelvara.tmp"));
}

TEST(Saves, AnInterruptOrATerminationDuringTheLockWaitEndsAtOnceWith255) {
  for (int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(strsignal(signal));
    GameDir game;
    game.Write("hiscore.dat", Scrambled(PlainTable(kOld)));
    HeldLock held(game);
    game.SetKeys(kGameWithName);
    StartedGame run(game);
    AwaitLockWait(run);
    run.Signal(signal);
    // Long before the wait would end at its bound of 10 s, on a loaded machine too.
    EXPECT_EQ(run.EndWithin(std::chrono::seconds(5)), 255) << run.Output();
    EXPECT_EQ(PlainOf(game), PlainTable(kOld));
    EXPECT_TRUE(fs::exists(game.path() / "screen.png")) << "the screenshot is still written";
  }
}

// ---- Odd descriptors and signals ----

TEST(Saves, ClosedStandardDescriptorsTakeNoFileOfTheGame) {
  GameDir game;
  game.Write("hiscore.dat", Scrambled(PlainTable(kOld)));
  game.Write("zelvara.tmp/inside", "x");  // so that the save is refused under the lock
  // Keys from standard input, so that no key file holds descriptor 1 either.
  game.Write("drv/svga256.drv", "output = headless\nkeys = -\nclock = 12:00:00 +1\n");
  game.SetKeys(kGameWithName);
  const RunResult run = game.Run({}, std::nullopt, [] {
    const int keys = open("keys.bin", O_RDONLY);
    dup2(keys, 0);
    close(keys);
    close(1);
  });
  EXPECT_EQ(run.exitCode, kFileAccessDenied);
  EXPECT_EQ(game.Read(kFolderLockFile), "") << "the error message went into the lock file";
  EXPECT_EQ(PlainOf(game), PlainTable(kOld));
}

TEST(Saves, ARunTimeErrorIntoAClosedPipeStillEndsWithItsNumber) {
  GameDir game;
  game.Remove("zelvara.ini");  // Runtime error 002 at the start
  int output[2];
  ASSERT_EQ(pipe(output), 0);
  close(output[0]);
  const RunResult run = game.Run({}, std::nullopt, [&] {
    signal(SIGPIPE, SIG_DFL);  // as a shell starts it
    dup2(output[1], 1);
  });
  close(output[1]);
  EXPECT_EQ(run.exitCode, kFileNotFound);
}

// Frames and the screenshot are written whole or not at all: killed at random moments while it
// writes frame after frame, the program leaves only whole pictures.
TEST(Saves, KilledWhileItWritesFramesTheProgramLeavesOnlyWholePictures) {
  std::mt19937 random(19);
  int torn = 0, pictures = 0;
  for (int attempt = 0; attempt < 8; ++attempt) {
    GameDir game;
    game.SetDriver("frames = frames\n");
    game.SetKeys(Times(400, kDownArrow));
    StartedGame run(game);
    // Under way, then killed at a moment somewhere in the run of frames.
    for (auto until = steady_clock::now() + std::chrono::seconds(5);
         !fs::exists(game.path() / "frames/0001.png") && steady_clock::now() < until;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 60000));
    run.Signal(SIGKILL);
    run.EndWithin(std::chrono::seconds(5));
    for (const auto& entry : fs::directory_iterator(game.path() / "frames")) {
      if (entry.path().extension() != ".png") continue;
      ++pictures;
      const std::string bytes = ReadBytes(entry.path());
      // A whole PNG ends with its IEND chunk.
      if (bytes.size() < 12 || bytes.compare(bytes.size() - 8, 4, "IEND") != 0) ++torn;
    }
  }
  EXPECT_GT(pictures, 0);
  EXPECT_EQ(torn, 0) << "of " << pictures << " pictures";
}

// ---- Readers with a bound ----

// A huge driver file (sparse, so it takes no room on the disk) is refused with a message, read no
// further than its bound; the limit on memory turns a reader without a bound into a failure.
TEST(Saves, AHugeDriverFileIsRefusedWithAMessageAndTakesNoMemory) {
  GameDir game;
  {
    std::ofstream driver(game.path() / "drv/svga256.drv", std::ios::binary | std::ios::trunc);
    driver << HeadlessDriver();
  }
  fs::resize_file(game.path() / "drv/svga256.drv", std::uintmax_t{1} << 30);
  game.SetKeys(kExit);
  const RunResult run = game.Run({}, std::nullopt, [] {
#ifndef __SANITIZE_ADDRESS__  // AddressSanitizer reserves far more address space than this
    const rlimit memory{400u << 20, 400u << 20};
    setrlimit(RLIMIT_AS, &memory);
#endif
  });
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("svga256.drv is longer than 1 MiB"), std::string::npos) << run.output;
}

// ---- The real clock ----

constexpr const char* kFaketimeLibrary = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";

void SetClock(const fs::path& file, const std::string& time) {
  std::ofstream(file, std::ios::trunc) << time << "\n";
}

// A game of a second or two during which the system clock is set back an hour (or forward, or
// the local time changes to or from daylight saving time, which moves the time of day alike) is
// stored with the seconds it took, not a day or an hour. libfaketime reads the system clock from
// a file at every call, and leaves the clock that only runs forward alone.
TEST(Saves, AClockSetBackOrForwardDuringAGameChangesNotItsTime) {
  if (!fs::exists(kFaketimeLibrary)) GTEST_SKIP() << "libfaketime is missing";
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "libfaketime cannot be loaded before AddressSanitizer's run-time";
#endif
  for (const char* later : {"2026-10-25 01:00:05", "2026-10-25 03:00:05"}) {
    SCOPED_TRACE(later);
    GameDir game;
    game.Write("drv/svga256.drv", "output = headless\nkeys = -\n");  // the real clock
    ScratchDir clock;
    const fs::path timeFile = clock.path() / "now";
    SetClock(timeFile, "2026-10-25 02:00:00");
    PipedGame run(game, [&] {
      setenv("LD_PRELOAD", kFaketimeLibrary, 1);
      setenv("FAKETIME_TIMESTAMP_FILE", timeFile.c_str(), 1);
      setenv("FAKETIME_NO_CACHE", "1", 1);
      setenv("FAKETIME_DONT_FAKE_MONOTONIC", "1", 1);
    });
    run.Send("\r");  // the game starts its clock
    run.AwaitKeyWait();
    SetClock(timeFile, later);
    run.Send("\x1bx" "Zed\r");
    run.AwaitKeyWait();
    const RunResult end = run.Finish();
    EXPECT_EQ(end.exitCode, 255) << end.output;
    const std::string plain = PlainOf(game);
    EXPECT_TRUE(plain == PlainTable({{"Zed", 36, 0}}) || plain == PlainTable({{"Zed", 36, 1}}) ||
                plain == PlainTable({{"Zed", 36, 2}}))
        << plain;
  }
}

// ---- Kills during saves ----

// The entries of a plain table, or nothing when it is no table the game wrote.
std::optional<std::vector<HiscoreEntry>> EntriesOf(const std::string& plain) {
  if (!plain.starts_with(kPlainHeader)) return std::nullopt;
  std::vector<HiscoreEntry> entries;
  std::istringstream lines(plain.substr(kPlainHeader.size()));
  for (std::string name, pegs, seconds; std::getline(lines, name);) {
    if (!std::getline(lines, pegs) || !std::getline(lines, seconds)) return std::nullopt;
    for (std::string* line : {&name, &pegs, &seconds}) {
      if (!line->ends_with('\r')) return std::nullopt;
      line->pop_back();
    }
    entries.push_back({name, std::stoi(pegs), std::stoi(seconds)});
  }
  if (PlainTable(entries) != plain) return std::nullopt;
  return entries;
}

// The real program killed at random moments while it saves a result, with a second name of the
// table left at the temporary name each time, as a crash or a hostile player leaves one: the
// table always decodes and holds every entry it held before, and the new one or not. Set
// ZELVARA_KILLS for a longer run (the default is a short one).
TEST(Saves, KilledAtRandomWhileSavingWithAStaleHardLinkTheTableKeepsEveryEntry) {
  const char* asked = std::getenv("ZELVARA_KILLS");
  const int kills = asked != nullptr ? std::atoi(asked) : 40;
  std::mt19937 random(1000);
  GameDir game;
  game.Write("drv/svga256.drv", "output = headless\nkeys = -\nclock = 12:00:00 +1\n");
  std::vector<HiscoreEntry> table = {{"A", 1, 1}, {"B", 2, 2}, {"C", 3, 3}};
  game.Write("hiscore.dat", Scrambled(PlainTable(table)));
  int kept = 0, added = 0, broken = 0;
  for (int kill = 1; kill <= kills; ++kill) {
    SCOPED_TRACE(testing::Message() << "kill " << kill);
    game.Remove("zelvara.tmp");
    fs::create_hard_link(game.path() / "hiscore.dat", game.path() / "zelvara.tmp");
    const std::string name = 'K' + std::to_string(kill);
    PipedGame run(game);
    run.Send(kGame + name);
    run.AwaitKeyWait();
    run.Send("\r");  // the name is in: the save begins
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 4000));
    run.Signal(SIGKILL);
    run.Finish();
    const std::optional<std::vector<HiscoreEntry>> now = EntriesOf(PlainOf(game));
    std::vector<HiscoreEntry> withNew = table;
    withNew.push_back({name, 36, 1});
    bool lost = false;
    if (now && PlainTable(*now) == PlainTable(table)) {
      ++kept;
    } else if (now && PlainTable(*now) == PlainTable(withNew)) {
      ++added;
      table = withNew;
    } else {
      ++broken;
      lost = true;
      ADD_FAILURE() << "the table lost entries: " << PlainOf(game);
    }
    // A full table takes no more results; a lost one starts again as it was.
    if (table.size() == kMaxHiscoreEntries || lost) {
      table.resize(3);
      game.Write("hiscore.dat", Scrambled(PlainTable(table)));
    }
  }
  std::printf("%d kills during saves: %d left the old table, %d the new one, %d neither\n", kills,
              kept, added, broken);
  EXPECT_EQ(broken, 0);
}

}  // namespace

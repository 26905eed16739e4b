// The installed game: `cmake --install` into a temporary prefix, the zelvara command run as a new
// player with a temporary home, the desktop entry, the manual page, and the Debian package.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/fixtures.h"
#include "support/keys.h"
#include "support/process.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {


std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

bool OnPath(const std::string& tool) {
  return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// A program started (a name is looked up on the PATH) with the environment of this process less
// the display, the player's folders and a packer's time, plus the given variables; standard input from /dev/null,
// standard output and error together into a file.
struct Started {
  pid_t pid;
  std::string outputFile;
};
// The gate: a pipe (made close-on-exec) whose writing end the caller closes to let every child that
// waits on it go at once.
struct Gate {
  int readEnd = -1, writeEnd = -1;
};
Started Start(const std::vector<std::string>& command, const std::map<std::string, std::string>& env = {},
              const fs::path& folder = fs::current_path(), Gate gate = {}) {
  std::vector<std::string> environment;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "SDL_VIDEODRIVER" &&
        name != "HOME" && name != "XDG_DATA_HOME" && name != "SOURCE_DATE_EPOCH" && !env.contains(name)) {
      environment.push_back(entry);
    }
  }
  for (const auto& [name, value] : env) environment.push_back(name + "=" + value);
  static int runs = 0;
  const std::string outputFile =
      (fs::temp_directory_path() / ("zelvara-run-" + std::to_string(getpid()) + "-" + std::to_string(++runs))).string();

  pid_t child = fork();
  if (child == 0) {
    std::vector<char*> argv, envp;
    for (const std::string& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
    for (const std::string& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    if (chdir(folder.c_str()) != 0 || std::freopen("/dev/null", "rb", stdin) == nullptr ||
        std::freopen(outputFile.c_str(), "wb", stdout) == nullptr ||
        dup2(fileno(stdout), STDERR_FILENO) < 0) {
      _exit(126);
    }
    char byte;
    if (gate.readEnd >= 0 && (close(gate.writeEnd) != 0 || read(gate.readEnd, &byte, 1) != 0)) _exit(126);
    execvpe(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  return {child, outputFile};
}

RunResult Finish(const Started& started) {
  int status = 0;
  waitpid(started.pid, &status, 0);
  RunResult result{ExitCodeOfStatus(status), ReadFile(started.outputFile)};
  fs::remove(started.outputFile);
  return result;
}

RunResult RunCommand(const std::vector<std::string>& command, const std::map<std::string, std::string>& env = {},
                     const fs::path& folder = fs::current_path()) {
  return Finish(Start(command, env, folder));
}

std::string Shell(const std::string& script) {
  RunResult result = RunCommand({"/bin/sh", "-c", script});
  EXPECT_EQ(result.exitCode, 0) << script << "\n" << result.output;
  return result.output;
}

// True if `inner` is `outer` or lies below it.
bool Within(const fs::path& inner, const fs::path& outer) {
  const fs::path relative = inner.lexically_normal().lexically_relative(outer.lexically_normal());
  return !relative.empty() && *relative.begin() != "..";
}

// Every path below a folder, with the target of each link: what a run must leave as it was.
std::vector<std::string> Listing(const fs::path& folder) {
  std::vector<std::string> paths;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    paths.push_back(entry.path().lexically_relative(folder).string());
    if (entry.is_symlink()) paths.back() += " -> " + fs::read_symlink(entry.path()).string();
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

// A fresh install into a temporary prefix and a new player's home beside it.
class InstalledGame : public ::testing::Test {
 protected:
  // Where the tree is installed, below the temporary root.
  virtual fs::path PrefixBelowRoot() const { return "prefix"; }

  void SetUp() override {
    // A space in every path: the command must quote them all.
    std::string pattern = (fs::temp_directory_path() / "zelvara install-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    prefix_ = root_ / PrefixBelowRoot();
    home_ = root_ / "home";
    fs::create_directories(home_);
    Install();
  }
  void TearDown() override { fs::remove_all(root_); }

  // Installs, or upgrades; the install names no file of the player's game folder.
  void Install() {
    RunResult install = RunCommand({ZELVARA_CMAKE, "--install", ZELVARA_BINARY_DIR, "--prefix", prefix_.string()});
    ASSERT_EQ(install.exitCode, 0) << install.output;
    EXPECT_EQ(install.output.find(Folder().string() + "/"), std::string::npos) << install.output;
  }

  fs::path Data() const { return prefix_ / "share/games/zelvara"; }
  fs::path Record() const { return prefix_ / "lib/zelvara/installed-files"; }
  fs::path Folder() const { return home_ / ".local/share/zelvara"; }

  // The zelvara command as the player types it, with no display to open a window on.
  RunResult Zelvara(const std::vector<std::string>& args = {}, std::map<std::string, std::string> env = {}) {
    std::vector<std::string> command{(prefix_ / "bin/zelvara").string()};
    command.insert(command.end(), args.begin(), args.end());
    env.emplace("HOME", home_.string());
    return RunCommand(command, env, root_);
  }

  // The first run in the desktop's window: here without a display, so the screen cannot open.
  void FirstRun() {
    RunResult first = Zelvara();
    ASSERT_EQ(first.exitCode, 1) << first.output;
    ASSERT_TRUE(fs::is_directory(Folder()));
  }

  // Makes the player's game folder run headless on these keys.
  void PlayHeadless(const std::string& keys) const {
    WriteFile(Folder() / "drv/svga256.drv", HeadlessDriver());
    WriteFile(Folder() / "keys.bin", keys);
  }

  // The removal as docs/install.md gives it, run in the prefix.
  void RemoveAsDocumented() {
    const std::string guide = ReadFile(fs::path(ZELVARA_SOURCE_DIR) / "docs/install.md");
    const std::string start = "```\ncd ~/.local &&";
    const size_t begin = guide.find(start);
    ASSERT_NE(begin, std::string::npos) << "docs/install.md has no removal block starting " << start;
    const size_t end = guide.find("```", begin + 3);
    std::string removal = guide.substr(begin + start.size(), end - begin - start.size());
    removal = "cd \"$0\" &&" + removal;
    RunResult removed = RunCommand({"/bin/sh", "-c", removal, prefix_.string()}, {{"HOME", home_.string()}});
    ASSERT_EQ(removed.exitCode, 0) << removal << removed.output;
  }

  fs::path root_, prefix_, home_;
};

// The same under both kinds of prefix: one of its own, and ~/.local, the README's, which holds the
// player's game folder too.
class InstalledAnywhere : public InstalledGame, public ::testing::WithParamInterface<const char*> {
 protected:
  fs::path PrefixBelowRoot() const override { return GetParam(); }

  // A player who changed the language, the keys and the zoom, and has a hiscore table.
  std::map<std::string, std::string> PlayersFiles() {
    FirstRun();
    PlayHeadless(ChooseMenuItem(kLanguageItem) + ChooseMenuItem(kLanguageItem) + "\r\x1bxAnn\r\r");
    EXPECT_EQ(Zelvara().exitCode, 255);
    std::map<std::string, std::string> files;
    for (const char* name : {"zelvara.ini", "hiscore.dat", "drv/svga256.drv"}) files[name] = ReadFile(Folder() / name);
    EXPECT_NE(files["zelvara.ini"], ReadFile(Data() / "zelvara.ini"));
    EXPECT_FALSE(files["hiscore.dat"].empty());
    return files;
  }
  void ExpectUnchanged(const std::map<std::string, std::string>& files) const {
    for (const auto& [name, bytes] : files) EXPECT_EQ(ReadFile(Folder() / name), bytes) << name;
  }
};
INSTANTIATE_TEST_SUITE_P(Prefixes, InstalledAnywhere, ::testing::Values("prefix", "home/.local"));

TEST_F(InstalledGame, PutsTheGameAndItsFilesInTheUsualPlaces) {
  for (const char* file : {"bin/zelvara", "bin/zelvara-hiscore", "bin/zelvara-solve", "lib/zelvara/zelvara"}) {
    SCOPED_TRACE(file);
    EXPECT_EQ(access((prefix_ / file).c_str(), X_OK), 0);
  }
  for (const char* file : {"share/games/zelvara/zelvara.ini", "share/games/zelvara/lng/english.lng",
                           "share/games/zelvara/lng/english.hlp", "share/games/zelvara/drv/svga256.drv",
                           "share/applications/" ZELVARA_APP_ID ".desktop", "share/man/man6/zelvara.6.gz",
                           "share/man/man6/zelvara-hiscore.6.gz", "share/man/man6/zelvara-solve.6.gz",
                           "share/metainfo/" ZELVARA_APP_ID ".metainfo.xml",
                           "share/icons/hicolor/48x48/apps/zelvara.png",
                           "share/icons/hicolor/256x256/apps/zelvara.png", "share/doc/zelvara/README.md",
                           "share/doc/zelvara/install.md", "share/doc/zelvara/hershey-fonts.txt",
                           "share/doc/zelvara/copyright"}) {
    SCOPED_TRACE(file);
    EXPECT_TRUE(fs::is_regular_file(prefix_ / file));
  }
  // The Debian package's own files stay in the package.
  EXPECT_FALSE(fs::exists(prefix_ / "share/doc/zelvara/changelog.Debian.gz"));
  EXPECT_FALSE(fs::exists(prefix_ / "share/lintian"));
  // The shipped defaults, every language included.
  EXPECT_EQ(ReadFile(Data() / "zelvara.ini"), ReadFile(fs::path(ZELVARA_SOURCE_DIR) / "data/zelvara.ini"));
  for (const auto& entry : fs::directory_iterator(fs::path(ZELVARA_SOURCE_DIR) / "data/lng")) {
    SCOPED_TRACE(entry.path());
    EXPECT_EQ(ReadFile(Data() / "lng" / entry.path().filename()), ReadFile(entry.path()));
  }
  EXPECT_NE(ReadFile(Data() / "drv/svga256.drv").find("output = window"), std::string::npos);
  // Away from the system's font package the fonts are copies, not links into it.
  for (const char* font : {"rowmant.jhf", "rowmans.jhf"}) {
    SCOPED_TRACE(font);
    EXPECT_FALSE(fs::is_symlink(Data() / "drv" / font));
    EXPECT_EQ(ReadFile(Data() / "drv" / font), ReadFile(fs::path(ZELVARA_FONT_DIR) / font));
  }
  EXPECT_NE(ReadFile(prefix_ / "share/doc/zelvara/hershey-fonts.txt").find("Dr. A. V. Hershey"), std::string::npos);
}

TEST_F(InstalledGame, FirstRunMakesThePlayersGameFolderFromTheDefaults) {
  FirstRun();
  EXPECT_EQ(ReadFile(Folder() / "zelvara.ini"), ReadFile(Data() / "zelvara.ini"));
  EXPECT_EQ(ReadFile(Folder() / "drv/svga256.drv"), ReadFile(Data() / "drv/svga256.drv"));
  EXPECT_FALSE(fs::is_symlink(Folder() / "zelvara.ini"));
  EXPECT_FALSE(fs::is_symlink(Folder() / "drv/svga256.drv"));
  EXPECT_FALSE(fs::exists(Folder() / "hiscore.dat"));
  // Languages, help texts and fonts are links to the installed files, so that an upgrade reaches them.
  std::vector<fs::path> linked;
  for (const auto& entry : fs::directory_iterator(Data() / "lng")) linked.push_back("lng" / entry.path().filename());
  linked.push_back("drv/rowmant.jhf");
  linked.push_back("drv/rowmans.jhf");
  for (const fs::path& file : linked) {
    SCOPED_TRACE(file);
    ASSERT_TRUE(fs::is_symlink(Folder() / file));
    EXPECT_TRUE(fs::equivalent(Folder() / file, Data() / file));
  }
}

TEST_F(InstalledGame, ShowsTheSameMenuAsTheBuiltGame) {
  FirstRun();
  PlayHeadless("");
  RunResult run = Zelvara();
  EXPECT_EQ(run.exitCode, 255) << run.output;  // the keys ran out at the menu

  GameDir built;
  EXPECT_EQ(built.Run().exitCode, 255);
  EXPECT_TRUE(SameScreen(ReadIndexedPng(Folder() / "screen.png"), built.Screenshot()));
}

TEST_P(InstalledAnywhere, KeepsThePlayersSettingsAndHiscoresAcrossRunsAndUpgrades) {
  // The player picks the last language of the list, then gives up a game at once and enters a name.
  const std::map<std::string, std::string> players = PlayersFiles();
  EXPECT_FALSE(Within(Folder(), Data()) || Within(Data(), Folder()));

  // An upgrade reinstalls the defaults; the next runs must not touch the player's files.
  Install();
  WriteFile(Folder() / "keys.bin", "");
  for (int run = 0; run < 2; ++run) EXPECT_EQ(Zelvara().exitCode, 255);
  ExpectUnchanged(players);

  // The menu in the player's language is the built game's with the same settings.
  GameDir built;
  built.Write("zelvara.ini", players.at("zelvara.ini"));
  built.Run();
  EXPECT_TRUE(SameScreen(ReadIndexedPng(Folder() / "screen.png"), built.Screenshot()));
}

TEST_P(InstalledAnywhere, MovingTheGameFolderAwayStartsAfresh) {
  const std::map<std::string, std::string> players = PlayersFiles();
  fs::rename(Folder(), root_ / "old game folder");
  FirstRun();
  EXPECT_EQ(ReadFile(Folder() / "zelvara.ini"), ReadFile(Data() / "zelvara.ini"));
  EXPECT_FALSE(fs::exists(Folder() / "hiscore.dat"));
  for (const auto& [name, bytes] : players) EXPECT_EQ(ReadFile(root_ / "old game folder" / name), bytes) << name;
}

// The documented removal takes every installed file and every folder the install made, and leaves
// the player's game folder as it was.
TEST_P(InstalledAnywhere, DocumentedRemovalTakesTheGameAndLeavesThePlayersFiles) {
  const std::map<std::string, std::string> players = PlayersFiles();
  RemoveAsDocumented();
  ExpectUnchanged(players);
  std::vector<std::string> left;
  for (const auto& entry : fs::recursive_directory_iterator(prefix_)) {
    if (!Within(entry.path(), Folder()) && !Within(Folder(), entry.path())) left.push_back(entry.path().string());
  }
  EXPECT_TRUE(left.empty()) << testing::PrintToString(left);
}

// What a prefix held before the install, its empty folders included, stays through the removal;
// an upgrade takes what the previous install put there and this one did not, and nothing else.
TEST_F(InstalledGame, UpgradeAndRemovalTakeOnlyWhatTheInstallPutThere) {
  fs::remove_all(prefix_);
  WriteFile(prefix_ / "bin/other-tool", "#!/bin/sh\n");
  fs::create_directories(prefix_ / "share/man/man6");
  fs::create_directories(prefix_ / "share/applications");
  Install();

  // The previous version shipped a language and a folder that this one dropped; a file of someone
  // else's lies beside the installed languages.
  WriteFile(Data() / "lng/old.lng", "Old\r\n");
  WriteFile(Data() / "extra/notes.txt", "old notes\n");
  WriteFile(Data() / "lng/mine.lng", "Mine\r\n");
  std::ofstream(Record(), std::ios::app) << "share/games/zelvara/lng/old.lng\n"
                                         << "share/games/zelvara/extra/notes.txt\n"
                                         << "share/games/zelvara/extra/\n"
                                         << "../outside.txt\n";
  WriteFile(root_ / "outside.txt", "not the install's\n");
  Install();
  EXPECT_FALSE(fs::exists(Data() / "lng/old.lng"));
  EXPECT_FALSE(fs::exists(Data() / "extra"));
  EXPECT_TRUE(fs::exists(Data() / "lng/mine.lng"));
  EXPECT_TRUE(fs::exists(root_ / "outside.txt"));
  EXPECT_EQ(ReadFile(Record()).find("old.lng"), std::string::npos);
  FirstRun();
  EXPECT_FALSE(fs::exists(Folder() / "lng/old.lng"));

  fs::remove(Data() / "lng/mine.lng");
  RemoveAsDocumented();
  EXPECT_EQ(Listing(prefix_), (std::vector<std::string>{"bin", "bin/other-tool", "share", "share/applications",
                                                       "share/man", "share/man/man6"}));
  EXPECT_TRUE(fs::exists(root_ / "outside.txt"));
}

// An upgrade replaces, and a removal deletes, every folder the install owns and the command: a game
// folder in one of them or holding one would go with it.
TEST_F(InstalledGame, RefusesAGameFolderThatOverlapsTheInstalledFiles) {
  fs::rename(prefix_, root_ / "zelvara");
  prefix_ = root_ / "zelvara";
  const std::vector<std::string> installed = Listing(root_);
  for (const fs::path& dataHome :
       {Data().parent_path(), Data(), prefix_ / "lib", prefix_ / "lib/zelvara", prefix_ / "share/doc",
        prefix_ / "bin", root_, fs::path(root_.string() + "/")}) {
    SCOPED_TRACE(dataHome);
    RunResult run = Zelvara({}, {{"XDG_DATA_HOME", dataHome.string()}});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("zelvara: the game folder"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("overlap"), std::string::npos) << run.output;
    EXPECT_EQ(Listing(root_), installed);
  }
}

// Both of two first starts at once set the folder up, neither meets the other's half-made files,
// and the folder is whole afterwards.
TEST_F(InstalledGame, TwoFirstStartsAtOnceBothSetTheFolderUp) {
  int failures = 0;
  for (int pair = 0; pair < 30; ++pair) {
    fs::remove_all(home_ / ".local");
    int ends[2];
    ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
    const Gate gate{ends[0], ends[1]};
    std::vector<Started> started;
    for (int start = 0; start < 2; ++start) {
      started.push_back(Start({(prefix_ / "bin/zelvara").string()}, {{"HOME", home_.string()}}, root_, gate));
    }
    close(gate.readEnd);
    close(gate.writeEnd);  // both go
    bool failed = false;
    for (const Started& s : started) {
      const RunResult run = Finish(s);
      // Set up, each reaches the game, which finds no display.
      if (run.exitCode != 1 || run.output.find("Graphics not initialized") == std::string::npos ||
          run.output.find("zelvara:") != std::string::npos) {
        ADD_FAILURE() << "pair " << pair << ": " << run.output;
        failed = true;
      }
    }
    failed |= ReadFile(Folder() / "zelvara.ini") != ReadFile(Data() / "zelvara.ini") ||
              ReadFile(Folder() / "drv/svga256.drv") != ReadFile(Data() / "drv/svga256.drv");
    for (const auto& entry : fs::directory_iterator(Data() / "lng")) {
      failed |= !fs::is_symlink(Folder() / "lng" / entry.path().filename());
    }
    failures += failed;
  }
  EXPECT_EQ(failures, 0) << "of 30 pairs";
}

// Someone who may write the game folder keeps a link to another file planted at the game's
// temporary name while first starts run: the set-up makes its copies under names of its own, so
// the linked file stays as it was and the copies are files of their own.
TEST_F(InstalledGame, AFirstStartWritesThroughNoLinkPlantedInTheFolder) {
  const fs::path victim = root_ / "victim.txt";
  int overwritten = 0, linked = 0;
  for (int start = 0; start < 20; ++start) {
    fs::remove_all(Folder());
    fs::create_directories(Folder());
    WriteFile(victim, "keep me");
    std::atomic<bool> done = false;
    std::thread planter([&] {
      const fs::path planted = Folder() / "zelvara.tmp";
      while (!done) symlink(victim.c_str(), planted.c_str());
    });
    const RunResult run = Zelvara();
    done = true;
    planter.join();
    EXPECT_EQ(run.exitCode, 1) << run.output;
    overwritten += ReadFile(victim) != "keep me";
    linked += fs::is_symlink(fs::symlink_status(Folder() / "zelvara.ini")) ||
              fs::is_symlink(fs::symlink_status(Folder() / "drv/svga256.drv"));
  }
  EXPECT_EQ(overwritten, 0) << "of 20 first starts";
  EXPECT_EQ(linked, 0) << "of 20 first starts";
  EXPECT_EQ(ReadFile(Folder() / "zelvara.ini"), ReadFile(Data() / "zelvara.ini"));
}

// A relative HOME would make the game folder wherever the command is started: it is refused.
TEST_F(InstalledGame, RefusesARelativeHome) {
  const RunResult run =
      RunCommand({(prefix_ / "bin/zelvara").string()}, {{"HOME", "relative/home"}}, root_);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.output.rfind("zelvara: HOME is the relative path relative/home", 0), 0u)
      << run.output;
  EXPECT_FALSE(fs::exists(root_ / "relative"));
}

// Whatever stands at the lock's name, the set-up goes on: a pipe there would never open for writing.
TEST_F(InstalledGame, SetsTheFolderUpWhateverStandsAtTheLockName) {
  fs::create_directories(Folder());
  ASSERT_EQ(mkfifo((Folder() / "zelvara.lck").c_str(), 0600), 0);
  FirstRun();
  EXPECT_EQ(ReadFile(Folder() / "zelvara.ini"), ReadFile(Data() / "zelvara.ini"));
  EXPECT_TRUE(fs::is_fifo(Folder() / "zelvara.lck"));
}

// Links of the player's own, dangling or not, are the player's business: the command leaves them
// and the game meets them as they are.
TEST_F(InstalledGame, LeavesThePlayersOwnLinksAsTheyAre) {
  const fs::path stick = root_ / "usb stick";
  WriteFile(stick / "mine.lng", ReadFile(Data() / "lng/english.lng"));
  struct Case {
    fs::path link, target;
    int exitCode;  // of the game, with no display
  };
  for (const Case& c : {Case{"lng/klingon.lng", stick / "klingon.lng", 1},
                        Case{"lng/english.lng", stick / "mine.lng", 1},
                        Case{"drv/svga256.drv", stick / "svga256.drv", 1},
                        Case{"zelvara.ini", stick / "zelvara.ini", 2}}) {
    SCOPED_TRACE(c.link);
    fs::remove_all(Folder());
    FirstRun();
    fs::remove(Folder() / c.link);
    fs::create_symlink(c.target, Folder() / c.link);
    RunResult run = Zelvara();
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    // The command says nothing; only the game may name a file it could not use.
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("zelvara:", 0) != 0) continue;
      EXPECT_TRUE(line.rfind("zelvara: cannot open ", 0) == 0 ||
                  line.rfind("zelvara: cannot read ", 0) == 0)
          << line;
    }
    ASSERT_TRUE(fs::is_symlink(Folder() / c.link));
    EXPECT_EQ(fs::read_symlink(Folder() / c.link), c.target);
  }
  EXPECT_FALSE(fs::exists(stick / "svga256.drv"));
  EXPECT_FALSE(fs::exists(stick / "zelvara.ini"));
}

// An upgrade that drops the language the player chose: the command sets the default back, keeps
// every other line, and says so once; the game starts in the default language.
TEST_F(InstalledGame, UpgradeThatDropsTheChosenLanguageSetsTheDefaultBack) {
  WriteFile(Data() / "lng/extra.lng", ReadFile(Data() / "lng/dutch.lng"));
  WriteFile(Data() / "lng/extra.hlp", ReadFile(Data() / "lng/dutch.hlp"));
  FirstRun();
  const std::string keys = "[keys]\r\nq\r\nw\r\nd\r\nc\r\nx\r\na\r\n";
  WriteFile(Folder() / "zelvara.ini", "; mine\r\n[language]\r\nLNG\\Extra.lng\r\n" + keys + "[language]\r\nlng\\extra.lng");
  PlayHeadless("");
  EXPECT_EQ(Zelvara().exitCode, 255);

  fs::remove(Data() / "lng/extra.lng");
  fs::remove(Data() / "lng/extra.hlp");
  RunResult run = Zelvara();
  EXPECT_EQ(run.exitCode, 255) << run.output;
  EXPECT_NE(run.output.find("zelvara: the language chosen in"), std::string::npos) << run.output;
  EXPECT_EQ(ReadFile(Folder() / "zelvara.ini"),
            "; mine\r\n[language]\r\nlng\\english.lng\r\n" + keys + "[language]\r\nlng\\english.lng\r\n");
  GameDir built;
  built.Run();
  EXPECT_TRUE(SameScreen(ReadIndexedPng(Folder() / "screen.png"), built.Screenshot()));
  run = Zelvara();
  EXPECT_EQ(run.exitCode, 255);
  EXPECT_EQ(run.output.find("zelvara:"), std::string::npos) << run.output;

  // A language file of the player's own that is missing stays the game's business.
  const std::string own = "[language]\r\nlng\\mine.lng\r\n" + keys;
  WriteFile(Folder() / "zelvara.ini", own);
  run = Zelvara();
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_EQ(run.output.rfind("Runtime error 002 at ", 0), 0u) << run.output;
  EXPECT_EQ(ReadFile(Folder() / "zelvara.ini"), own);
}

TEST_F(InstalledGame, UpgradeBringsNewLanguagesAndDropsRemovedOnes) {
  FirstRun();
  PlayHeadless("");
  // The player's own language, and an own copy of a shipped one, stay as they are.
  WriteFile(Folder() / "lng/mine.lng", ReadFile(Data() / "lng/english.lng"));
  fs::remove(Folder() / "lng/german.lng");
  WriteFile(Folder() / "lng/german.lng", "Mein Deutsch\n");
  WriteFile(Data() / "lng/extra.lng", ReadFile(Data() / "lng/english.lng"));

  EXPECT_EQ(Zelvara().exitCode, 255);
  EXPECT_TRUE(fs::is_symlink(Folder() / "lng/extra.lng"));
  EXPECT_FALSE(fs::is_symlink(Folder() / "lng/german.lng"));
  EXPECT_EQ(ReadFile(Folder() / "lng/german.lng"), "Mein Deutsch\n");

  // A language the next version no longer ships: its link goes, and the language list still opens.
  fs::remove(Data() / "lng/extra.lng");
  PlayHeadless(ChooseMenuItem(kLanguageItem));
  RunResult run = Zelvara();
  EXPECT_EQ(run.exitCode, 255) << run.output;
  EXPECT_FALSE(fs::is_symlink(Folder() / "lng/extra.lng"));
  EXPECT_TRUE(fs::exists(Folder() / "lng/mine.lng"));
}

// --help and --version answer from the command alone, HOME or not; the command's own messages go to
// standard error.
TEST_F(InstalledGame, AnswersHelpAndVersionWithoutStartingTheGame) {
  const std::string command = (prefix_ / "bin/zelvara").string();
  for (const bool home : {true, false}) {
    SCOPED_TRACE(home ? "with HOME" : "without HOME");
    std::map<std::string, std::string> env;
    if (home) env["HOME"] = home_.string();
    RunResult help = RunCommand({command, "--help"}, env);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.output.rfind("Usage: zelvara", 0), 0u) << help.output;
    EXPECT_NE(help.output.find(home ? Folder().string() : "~/.local/share/zelvara"), std::string::npos) << help.output;
    // Installed from the build tree there is no package revision.
    RunResult version = RunCommand({command, "--version"}, env);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output, std::string("zelvara ") + ZELVARA_VERSION + "\n");
  }
  EXPECT_FALSE(fs::exists(Folder()));

  // Without HOME there is no game folder to start in.
  const RunResult onlyOut = RunCommand({"/bin/sh", "-c", "\"$0\" 2>/dev/null", command});
  EXPECT_EQ(onlyOut.exitCode, 1);
  EXPECT_EQ(onlyOut.output, "");
  const RunResult onlyErr = RunCommand({"/bin/sh", "-c", "\"$0\" >/dev/null", command});
  EXPECT_EQ(onlyErr.output.rfind("zelvara: HOME is not set", 0), 0u) << onlyErr.output;
}

// The installed copy of zelvara-solve, run from outside the build tree: the same answers as the
// built tool, and the refusal of a position it cannot read.
TEST_F(InstalledGame, SolveToolAnswersFromTheInstalledTree) {
  const fs::path installed = prefix_ / "bin/zelvara-solve";
  EXPECT_FALSE(fs::is_symlink(installed));
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string start;  // of the output
  };
  for (const Case& c : {Case{{}, 0, "best finish: 2 pegs\nf4-d4 "},
                        Case{{".o...o..............................."}, 0, "best finish: 1 peg\na2-c2\n"},
                        Case{{"oooo"}, 2, "zelvara-solve: a position is 37 characters"},
                        Case{{"--help"}, 0, "Usage: zelvara-solve [POSITION]\n"}}) {
    SCOPED_TRACE(c.args.empty() ? "the start" : c.args.front());
    std::vector<std::string> command{installed.string()};
    std::vector<std::string> built{std::string(ZELVARA_BINARY_DIR) + "/tools/zelvara-solve"};
    command.insert(command.end(), c.args.begin(), c.args.end());
    built.insert(built.end(), c.args.begin(), c.args.end());
    const RunResult run = RunCommand(command, {{"HOME", home_.string()}}, root_);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    EXPECT_EQ(run.output.rfind(c.start, 0), 0u) << run.output;
    EXPECT_EQ(run.output, RunCommand(built).output);
  }
}

TEST_F(InstalledGame, HandsEveryOtherParameterToTheGameUnchanged) {
  FirstRun();
  // A file named like the practice word: a pattern that the command expanded would become the word.
  WriteFile(Folder() / "vexil", "");
  struct Case {
    std::vector<std::string> args;
  };
  for (const Case& c : {Case{{"vexil"}}, Case{{"vexil", "--help"}}, Case{{"-h"}}, Case{{"vexi?"}}}) {
    SCOPED_TRACE(c.args.front());
    PlayHeadless("");
    RunResult run = Zelvara(c.args);
    EXPECT_EQ(run.exitCode, 255) << run.output;
    GameDir built;
    built.Run(c.args);
    EXPECT_TRUE(SameScreen(ReadIndexedPng(Folder() / "screen.png"), built.Screenshot()));
  }
  // The practice word did arrive: its menu is not the plain one.
  PlayHeadless("");
  Zelvara();
  const ScreenPixels plain = ReadIndexedPng(Folder() / "screen.png");
  Zelvara({"vexil"});
  EXPECT_FALSE(SameScreen(ReadIndexedPng(Folder() / "screen.png"), plain));
}

TEST_F(InstalledGame, CommandFindsTheGameWhenTheTreeMovesOrIsLinkedTo) {
  FirstRun();
  PlayHeadless("");
  fs::rename(prefix_, root_ / "moved");
  prefix_ = root_ / "moved";
  EXPECT_EQ(Zelvara().exitCode, 255);
  // Through a link in a folder of the player's own, such as ~/bin.
  fs::create_directories(home_ / "bin");
  fs::create_symlink(prefix_ / "bin/zelvara", home_ / "bin/zelvara");
  RunResult linked = RunCommand({(home_ / "bin/zelvara").string()}, {{"HOME", home_.string()}}, root_);
  EXPECT_EQ(linked.exitCode, 255) << linked.output;
}

TEST_F(InstalledGame, GameFolderFollowsXdgDataHome) {
  struct Case {
    std::string xdgDataHome;
    fs::path folder;  // below the temporary root
  };
  for (const Case& c : {Case{(root_ / "data").string(), "data/zelvara"},
                        Case{(root_ / "data").string() + "//", "data/zelvara"},
                        Case{"relative/data", "home/.local/share/zelvara"},
                        Case{"", "home/.local/share/zelvara"}}) {
    SCOPED_TRACE(c.xdgDataHome);
    fs::remove_all(root_ / "data");
    fs::remove_all(home_ / ".local");
    const RunResult help = Zelvara({"--help"}, {{"XDG_DATA_HOME", c.xdgDataHome}});
    EXPECT_NE(help.output.find("\n  " + (root_ / c.folder).string() + "\n"), std::string::npos) << help.output;
    EXPECT_EQ(Zelvara({}, {{"XDG_DATA_HOME", c.xdgDataHome}}).exitCode, 1);
    EXPECT_TRUE(fs::exists(root_ / c.folder / "zelvara.ini"));
    EXPECT_FALSE(fs::exists(root_ / "relative"));
  }
  // A game folder that cannot be made: the reason once, and what could not be done.
  WriteFile(root_ / "a file", "");
  const RunResult run = Zelvara({}, {{"XDG_DATA_HOME", (root_ / "a file/data").string()}});
  EXPECT_EQ(run.exitCode, 1);
  size_t mkdirErrors = 0;
  for (size_t at = run.output.find("mkdir:"); at != std::string::npos; at = run.output.find("mkdir:", at + 1)) {
    ++mkdirErrors;
  }
  EXPECT_EQ(mkdirErrors, 1u) << run.output;
  EXPECT_NE(run.output.find("zelvara: cannot set up the game folder " + (root_ / "a file/data/zelvara").string() + "\n"),
            std::string::npos)
      << run.output;
}

TEST_F(InstalledGame, DesktopEntryIsValidAndStartsTheCommand) {
  if (!OnPath("desktop-file-validate")) GTEST_SKIP() << "desktop-file-validate is missing (scripts/setup)";
  const fs::path entry = prefix_ / "share/applications/" ZELVARA_APP_ID ".desktop";
  RunResult validate = RunCommand({"/bin/sh", "-c", "desktop-file-validate \"$0\"", entry.string()});
  EXPECT_EQ(validate.exitCode, 0) << validate.output;
  EXPECT_EQ(validate.output, "");
  const std::string text = ReadFile(entry);
  EXPECT_NE(text.find("\nExec=zelvara\n"), std::string::npos);
  EXPECT_NE(text.find("\nIcon=zelvara\n"), std::string::npos);
}

TEST_F(InstalledGame, IconShowsTheBoardInItsStartPosition) {
  for (int size : {32, 48, 64, 128, 256}) {
    SCOPED_TRACE(size);
    const fs::path file = prefix_ / "share/icons/hicolor" / (std::to_string(size) + "x" + std::to_string(size)) /
                          "apps/zelvara.png";
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, file.c_str())) << image.message;
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    EXPECT_EQ(image.width, unsigned(size));
    EXPECT_EQ(image.height, unsigned(size));
    auto at = [&](int x, int y) { return &pixels[(y * size + x) * 4]; };
    // See-through corners and a black board whose centre hole is empty.
    EXPECT_EQ(at(0, 0)[3], 0);
    EXPECT_EQ(at(size - 1, size - 1)[3], 0);
    const int c = size / 2;
    EXPECT_EQ(at(c, c)[3], 255);
    EXPECT_LT(at(c, c)[0] + at(c, c)[1] + at(c, c)[2], 30);
    // Large enough to show them, the holes beside the centre hold bright pegs.
    if (size >= 128) {
      const int step = size * 55 / 384;  // the hole spacing, scaled
      EXPECT_GT(at(c + step, c)[0], 150);
      EXPECT_GT(at(c - step, c)[0], 150);
    }
  }
}

TEST_F(InstalledGame, ManualPagesRenderWithoutWarnings) {
  if (!OnPath("groff")) GTEST_SKIP() << "groff is missing";
  struct Case {
    const char* page;
    std::vector<const char*> parts;
  };
  for (const Case& c : {Case{"zelvara.6.gz",
                             {"SYNOPSIS", "DESCRIPTION", "OPTIONS", "PRACTICE MODE", "vexil", "KEYS", "FILES",
                              "EXIT STATUS", "--help", "--version", "XDG_DATA_HOME", "svga256.drv",
                              "zelvara-hiscore(6)", "zelvara-solve(6)"}},
                        Case{"zelvara-hiscore.6.gz",
                             {"SYNOPSIS", "decode", "encode", "hiscore.dat", "EXIT STATUS", "zelvara(6)"}},
                        Case{"zelvara-solve.6.gz",
                             {"SYNOPSIS", "best finish: 2 pegs", "no jump is left", "POSITIONS AND JUMPS",
                              "d1  d2  d3  d4  d5  d6  d7", "f4-d4", "EXAMPLES", "a2-c2", "EXIT STATUS",
                              "zelvara(6)"}}}) {
    SCOPED_TRACE(c.page);
    const fs::path page = prefix_ / "share/man/man6" / c.page;
    const std::string text = Shell("gzip -dc '" + page.string() + "' | groff -man -rLL=200n -Tutf8 -P-cbou -ww 2>&1");
    for (const char* part : c.parts) EXPECT_NE(text.find(part), std::string::npos) << part;
    EXPECT_EQ(text.find("warning"), std::string::npos) << text;
  }
}

// What software centres read: the metainfo, with the desktop entry and icons it points to.
TEST_F(InstalledGame, MetainfoIsValidForSoftwareCentres) {
  if (!OnPath("appstreamcli")) GTEST_SKIP() << "appstreamcli is missing (scripts/setup test)";
  RunResult validate = RunCommand({"appstreamcli", "validate-tree", "--no-net", "--no-color", prefix_.string()});
  EXPECT_EQ(validate.exitCode, 0) << validate.output;
  for (const char* severity : {"\nE: ", "\nW: ", " E: ", " W: "}) {
    EXPECT_EQ(validate.output.find(severity), std::string::npos) << validate.output;
  }
  // The pedantic checks too: every hint of the validator is taken.
  const fs::path file = prefix_ / "share/metainfo" / (ZELVARA_APP_ID ".metainfo.xml");
  RunResult pedantic = RunCommand({"appstreamcli", "validate", "--pedantic", "--no-net", "--no-color", file.string()});
  EXPECT_EQ(pedantic.exitCode, 0) << pedantic.output;
  EXPECT_EQ(pedantic.output, "✔ Validation was successful.\n") << pedantic.output;
  const std::string metainfo = ReadFile(file);
  EXPECT_NE(metainfo.find("<id>" ZELVARA_APP_ID "</id>"), std::string::npos);
  EXPECT_NE(metainfo.find("<launchable type=\"desktop-id\">" ZELVARA_APP_ID ".desktop</launchable>"), std::string::npos);
  // The newest release listed is this version.
  EXPECT_NE(metainfo.find("<release version=\"" ZELVARA_VERSION "\""), std::string::npos) << metainfo;
}

// build/game/ as a build lays it out: a rebuild refreshes the shipped files and keeps the player's.
TEST(BuiltGameDirectory, RebuildKeepsThePlayersFilesAndRefreshesTheShippedOnes) {
  ScratchDir game;
  const fs::path source = fs::path(ZELVARA_SOURCE_DIR) / "data";
  auto layOut = [&] {
    RunResult run = RunCommand({ZELVARA_CMAKE, "-DSOURCE_DIR=" + source.string(), "-DGAME_DIR=" + game.path().string(),
                                std::string("-DHERSHEY_FONT_DIR=") + ZELVARA_FONT_DIR, "-P",
                                std::string(ZELVARA_SOURCE_DIR) + "/cmake/LayOutGame.cmake"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
  };
  layOut();
  EXPECT_EQ(game.Read("zelvara.ini"), ReadFile(source / "zelvara.ini"));
  EXPECT_EQ(game.Read("drv/svga256.drv"), ReadFile(source / "drv/svga256.drv"));
  EXPECT_EQ(game.Read("drv/rowmant.jhf"), ReadFile(fs::path(ZELVARA_FONT_DIR) / "rowmant.jhf"));

  // The player changes the language and keys, the zoom, and has a hiscore table; a shipped help
  // text was edited by mistake.
  const std::map<std::string, std::string> players = {
      {"zelvara.ini", "[language]\r\nlng\\dutch.lng\r\n[keys]\r\nq\r\nr\r\nf\r\nv\r\nc\r\ny\r\n"},
      {"drv/svga256.drv", "output = window\nscale = 1\n"},
      {"hiscore.dat", std::string("\x01\x02\0\xff", 4)}};
  for (const auto& [name, bytes] : players) game.Write(name, bytes);
  game.Write("lng/english.hlp", "edited\r\n");
  for (int rebuild = 0; rebuild < 2; ++rebuild) layOut();
  for (const auto& [name, bytes] : players) EXPECT_EQ(game.Read(name), bytes) << name;
  EXPECT_EQ(game.Read("lng/english.hlp"), ReadFile(source / "lng/english.hlp"));
}

// The package as `cpack -G DEB` makes it: its fields, its files, its commands run from the unpacked
// tree (the game's naming the revision), and lintian's checks.
TEST(DebianPackage, HoldsTheGameAndPassesLintian) {
  if (!OnPath("dpkg-deb")) GTEST_SKIP() << "dpkg-deb is missing";
  // The revision is the newest entry of the package's changelog, which must be this version's.
  const std::string changelog = ReadFile(fs::path(ZELVARA_SOURCE_DIR) / "data/debian/changelog");
  EXPECT_EQ(changelog.rfind("zelvara (" ZELVARA_PACKAGE_VERSION ") ", 0), 0u)
      << "data/debian/changelog needs an entry for " ZELVARA_PACKAGE_VERSION;

  // Packed twice, seconds apart: the same bytes, as every time in it is the changelog's.
  ScratchDir out;
  std::vector<fs::path> debs;
  for (const char* run : {"first", "second"}) {
    RunResult pack = RunCommand({ZELVARA_CPACK, "-G", "DEB", "--config",
                                 std::string(ZELVARA_BINARY_DIR) + "/CPackConfig.cmake", "-B",
                                 (out.path() / run).string()},
                                {}, ZELVARA_BINARY_DIR);
    ASSERT_EQ(pack.exitCode, 0) << pack.output;
    debs.push_back(out.path() / run / ("zelvara_" ZELVARA_PACKAGE_VERSION "_" +
                                       Shell("dpkg --print-architecture | tr -d '\\n'") + ".deb"));
    ASSERT_TRUE(fs::exists(debs.back())) << pack.output;
  }
  const fs::path deb = debs.front();
  EXPECT_TRUE(ReadFile(debs[0]) == ReadFile(debs[1])) << "the two packages differ";

  auto field = [&](const std::string& name) {
    return Shell("dpkg-deb -f '" + deb.string() + "' " + name + " | tr -d '\\n'");
  };
  EXPECT_EQ(field("Package"), "zelvara");
  EXPECT_EQ(field("Version"), ZELVARA_PACKAGE_VERSION);
  EXPECT_EQ(field("Section"), "games");
  EXPECT_NE(field("Maintainer").find('@'), std::string::npos);
  EXPECT_EQ(field("Description").rfind("peg solitaire on a hexagonal board of 37 holes", 0), 0u);
  const std::string depends = field("Depends");
  for (const char* package : {"hershey-fonts-data", "libsdl2-2.0-0", "libpng16-16"}) {
    EXPECT_NE(depends.find(package), std::string::npos) << depends;
  }

  const std::string files = Shell("dpkg-deb -c '" + deb.string() + "'");
  for (const char* file : {"./usr/games/zelvara\n", "./usr/games/zelvara-hiscore\n", "./usr/games/zelvara-solve\n",
                           "./usr/lib/zelvara/zelvara\n",
                           "./usr/share/games/zelvara/zelvara.ini\n", "./usr/share/games/zelvara/lng/english.lng\n",
                           "./usr/share/games/zelvara/lng/english.hlp\n", "./usr/share/games/zelvara/drv/svga256.drv\n",
                           "./usr/share/applications/" ZELVARA_APP_ID ".desktop\n",
                           "./usr/share/metainfo/" ZELVARA_APP_ID ".metainfo.xml\n",
                           "./usr/share/icons/hicolor/48x48/apps/zelvara.png\n", "./usr/share/man/man6/zelvara.6.gz\n",
                           "./usr/share/man/man6/zelvara-hiscore.6.gz\n", "./usr/share/man/man6/zelvara-solve.6.gz\n",
                           "./usr/share/doc/zelvara/README.md\n",
                           "./usr/share/doc/zelvara/hershey-fonts.txt\n", "./usr/share/doc/zelvara/copyright\n",
                           "./usr/share/doc/zelvara/changelog.Debian.gz\n", "./usr/share/lintian/overrides/zelvara\n",
                           // The fonts are the font package's own files.
                           "./usr/share/games/zelvara/drv/rowmant.jhf -> ../../../hershey-fonts/rowmant.jhf\n",
                           "./usr/share/games/zelvara/drv/rowmans.jhf -> ../../../hershey-fonts/rowmans.jhf\n"}) {
    EXPECT_NE(files.find(file), std::string::npos) << file << files;
  }
  EXPECT_EQ(files.find("/build"), std::string::npos) << files;
  // dpkg keeps the package's record and removes it: the install's own stay out.
  EXPECT_EQ(files.find("installed-files"), std::string::npos) << files;
  EXPECT_EQ(files.find("lib/zelvara/remove"), std::string::npos) << files;
  std::istringstream lines(files);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_NE(line.find(" root/root "), std::string::npos) << line;
  }

  // The packaged command names the package revision; the copyright file holds both licences.
  Shell("dpkg-deb -x '" + deb.string() + "' '" + out.path().string() + "/tree'");
  RunResult version = RunCommand({(out.path() / "tree/usr/games/zelvara").string(), "--version"},
                                 {{"HOME", out.path().string()}});
  EXPECT_EQ(version.output, "zelvara " ZELVARA_PACKAGE_VERSION "\n");
  const RunResult solved = RunCommand({(out.path() / "tree/usr/games/zelvara-solve").string()});
  EXPECT_EQ(solved.exitCode, 0);
  EXPECT_EQ(solved.output.rfind("best finish: 2 pegs\n", 0), 0u) << solved.output;
  const std::string copyright = ReadFile(out.path() / "tree/usr/share/doc/zelvara/copyright");
  for (const char* part : {"Copyright: 2026 Kobo & Tarni\nLicense: Expat\n", "\nLicense: Expat\n Permission is hereby",
                           "\nLicense: hershey-license\n This distribution of the Hershey Fonts"}) {
    EXPECT_NE(copyright.find(part), std::string::npos) << part << copyright;
  }

  // The programs of a build the way a package is made (optimised, without sanitizers, whose
  // reports name source files by their whole paths) name no folder of this checkout, so that it
  // builds the same bytes anywhere. The packaged command refuses a game folder in the package's
  // own folders.
  for (const char* program : {"usr/lib/zelvara/zelvara", "usr/games/zelvara-hiscore", "usr/games/zelvara-solve"}) {
    if (!ZELVARA_PACKAGE_BUILD) break;
    SCOPED_TRACE(program);
    const std::string bytes = ReadFile(out.path() / "tree" / program);
    EXPECT_EQ(bytes.find(ZELVARA_SOURCE_DIR), std::string::npos);
    EXPECT_EQ(bytes.find(ZELVARA_BINARY_DIR), std::string::npos);
  }
  for (const char* dataHome : {"usr/lib", "usr/share/doc", "usr/share/games"}) {
    SCOPED_TRACE(dataHome);
    const RunResult refused = RunCommand({(out.path() / "tree/usr/games/zelvara").string()},
                                         {{"HOME", out.path().string()}, {"XDG_DATA_HOME", (out.path() / "tree" / dataHome).string()}});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.output.find("overlap"), std::string::npos) << refused.output;
  }

  // Every check finds nothing; in a build the way a package is made, the pedantic ones and the hints
  // too (the others lack the optimiser's checked calls).
  if (!OnPath("lintian")) GTEST_SKIP() << "lintian is missing (scripts/setup test)";
  RunResult lintian = RunCommand(ZELVARA_PACKAGE_BUILD
                                     ? std::vector<std::string>{"lintian", "--pedantic", "-I", "--allow-root", deb.string()}
                                     : std::vector<std::string>{"lintian", "--allow-root", deb.string()});
  EXPECT_EQ(lintian.exitCode, 0) << lintian.output;
  EXPECT_EQ(lintian.output, "");
}

}  // namespace

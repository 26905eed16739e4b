// Saves in a game folder that other people can reach: a folder shared with a group, where another
// member may put links, and a folder the player may write but not list. The real program runs as
// a player of its own (spare user and group ids, so the superuser is needed to switch to them),
// and the files are looked at afterwards.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "dos/system.h"
#include "support/fixtures.h"
#include "support/hiscore_support.h"
#include "support/keys.h"

namespace {

namespace fs = std::filesystem;

// Ids no account of the machine uses: the player, another member of the player's group, the
// player's own group and the group they share.
constexpr uid_t kPlayer = 64001, kOther = 64002;
constexpr gid_t kPlayersGroup = 64001, kSharedGroup = 64000;

const std::string kExit = ChooseMenuItem(kExitItem);
const std::string kGame = "\r\x1bx";  // given up at once: 36 pegs, 1 second, then the final key
const std::string kGameWithName = kGame + "Zed\r" + "x";
const std::string kSaveKeys = ChooseMenuItem(kAssignKeysItem) + "Y" + "qweasd" + "Y" + "n";
const std::string kHiscores = ChooseMenuItem(kHiscoresItem) + "x";
const std::string kOldTable = Scrambled(PlainTable({{"Keep", 2, 2}}));

// The child becomes the player, in the shared group too.
void BecomePlayer() {
  const gid_t groups[] = {kSharedGroup};
  if (setgroups(1, groups) != 0 || setresgid(kPlayersGroup, kPlayersGroup, kPlayersGroup) != 0 ||
      setresuid(kPlayer, kPlayer, kPlayer) != 0) {
    _exit(126);
  }
}

RunResult RunAsPlayer(const GameDir& game) { return game.Run({}, std::nullopt, BecomePlayer); }

// Everything below the folder, and the folder itself, owned as given.
void Own(const fs::path& folder, uid_t user, gid_t group) {
  ASSERT_EQ(lchown(folder.c_str(), user, group), 0);
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    ASSERT_EQ(lchown(entry.path().c_str(), user, group), 0) << entry.path();
  }
}

struct stat StatOf(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
  return st;
}

class SharedFolder : public testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "switching to the test's player needs the superuser";
  }
};

// A folder shared with a group (mode 2775) and the player's private file in a folder of the
// player's alone: a link to that file at a game file is followed when the player made it, and
// refused when another member did, before the name is asked, with both files untouched.
TEST_F(SharedFolder, OnlyThePlayersOwnLinksAreFollowed) {
  const struct {
    const char* what;
    const char* file;
    uid_t linkOwner;
    std::string keys;  // a refusal ends at once; a name asked would end the keys with 255
    int exitCode;
  } cases[] = {
      {"another member's link at the table", "hiscore.dat", kOther, kGame, kFileAccessDenied},
      {"another member's link at the settings", "zelvara.ini", kOther, kSaveKeys,
       kFileAccessDenied},
      {"the player's own link at the table", "hiscore.dat", kPlayer, kGameWithName + kExit, 0},
      {"the player's own link at the settings", "zelvara.ini", kPlayer, kSaveKeys + kExit, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameDir game;
    ScratchDir privateFolder;
    game.Write("hiscore.dat", kOldTable);
    // The private file holds what the game file would, so that the game gets as far as the save.
    const std::string before = game.Read(c.file);
    privateFolder.Write("notes.txt", before);
    fs::remove(game.path() / c.file);
    const fs::path notes = privateFolder.path() / "notes.txt";
    fs::create_symlink(notes, game.path() / c.file);
    Own(game.path(), kPlayer, kSharedGroup);
    Own(privateFolder.path(), kPlayer, kPlayersGroup);
    ASSERT_EQ(lchown((game.path() / c.file).c_str(), c.linkOwner, kSharedGroup), 0);
    ASSERT_EQ(chmod(game.path().c_str(), 02775), 0);
    ASSERT_EQ(chmod(privateFolder.path().c_str(), 0700), 0);
    ASSERT_EQ(chmod(notes.c_str(), 0600), 0);
    game.SetKeys(c.keys);

    const RunResult run = RunAsPlayer(game);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(game.path() / c.file)));
    EXPECT_EQ(StatOf(game.path() / c.file).st_uid, c.linkOwner);
    EXPECT_FALSE(fs::exists(fs::symlink_status(game.path() / "zelvara.tmp")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(privateFolder.path() / "zelvara.tmp")));
    if (c.exitCode != 0) {
      EXPECT_EQ(privateFolder.Read("notes.txt"), before) << "the linked file was written";
    } else {
      EXPECT_NE(privateFolder.Read("notes.txt"), before) << "the player's link was not followed";
      EXPECT_EQ(StatOf(notes).st_mode & 07777, 0600u);
    }
  }
}

// A folder the player may enter and write but not list (mode 0311): the look-up for the table
// fails, and that is an error, not a missing table to be replaced by an empty one.
TEST_F(SharedFolder, AFolderThatCannotBeListedKeepsTheTable) {
  const struct {
    const char* what;
    std::string keys;
  } cases[] = {
      {"opening the hiscores", kHiscores + kExit},
      {"finishing a game", kGameWithName + kExit},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameDir game;
    game.Write("hiscore.dat", kOldTable);
    game.SetKeys(c.keys);
    Own(game.path(), kPlayer, kPlayersGroup);
    ASSERT_EQ(chmod(game.path().c_str(), 0311), 0);
    const RunResult run = RunAsPlayer(game);
    ASSERT_EQ(chmod(game.path().c_str(), 0755), 0);
    EXPECT_EQ(run.exitCode, kFileAccessDenied) << run.output;
    EXPECT_EQ(game.Read("hiscore.dat"), kOldTable);
    EXPECT_FALSE(game.Exists("zelvara.tmp"));
  }
}

// The saved files keep their mode and their group, which the player belongs to.
TEST_F(SharedFolder, ASavedFileKeepsItsModeAndGroup) {
  GameDir game;
  game.Write("hiscore.dat", kOldTable);
  game.SetKeys(kGameWithName + kSaveKeys + kExit);
  Own(game.path(), kPlayer, kPlayersGroup);
  ASSERT_EQ(lchown((game.path() / "hiscore.dat").c_str(), kPlayer, kSharedGroup), 0);
  ASSERT_EQ(lchown((game.path() / "zelvara.ini").c_str(), kPlayer, kSharedGroup), 0);
  ASSERT_EQ(chmod((game.path() / "hiscore.dat").c_str(), 0600), 0);
  ASSERT_EQ(chmod((game.path() / "zelvara.ini").c_str(), 0640), 0);
  const RunResult run = RunAsPlayer(game);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(game.Read("hiscore.dat"), kOldTable);
  EXPECT_NE(game.Read("zelvara.ini").find("[keys]\r\nq\r\nw\r\ne\r\na\r\ns\r\nd\r\n"),
            std::string::npos);
  for (const auto& [file, mode] : {std::pair{"hiscore.dat", 0600u}, {"zelvara.ini", 0640u}}) {
    SCOPED_TRACE(file);
    const struct stat st = StatOf(game.path() / file);
    EXPECT_EQ(st.st_mode & 07777, mode);
    EXPECT_EQ(st.st_gid, kSharedGroup);
  }
}

}  // namespace

// Two games on one folder at the same moment, as a player with two windows has them: two real
// processes, each brought to the last key before it replaces a file, are given that key together.
// The folder lock makes the second wait for the first and then work on what the first wrote, so
// every result ends in the table and every change in the settings, and neither game fails. A game
// that waits for its player holds no lock: the other one goes on meanwhile.
//
// Each test runs a few pairs; run the program with --gtest_repeat=N for a long series.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "dos/dosfile.h"
#include "support/fixtures.h"
#include "support/hiscore_support.h"
#include "support/keys.h"
#include "support/process.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

constexpr int kPairs = 25;

// Menu item 1 and Esc at once (36 pegs, 1 second on the virtual clock), then the final wait's key.
const std::string kGameGivenUp = "\r\x1bx";
// The key assignment up to its question whether to store the six new keys.
const std::string kNewKeys = ChooseMenuItem(kAssignKeysItem) + "Y" + "qweasd";
// The language list, whose Enter takes the first language listed, Dutch.
const std::string kLanguageList = ChooseMenuItem(kLanguageItem);

std::string Ini(const std::string& language, const std::string& keys) {
  std::string ini = "[language]\r\n" + language + "\r\n[keys]\r\n";
  for (char key : keys) ini += std::string(1, key) + "\r\n";
  return ini;
}

// A game folder whose driver takes the keys from standard input.
void UsePipedKeys(GameDir& game) {
  game.Write("drv/svga256.drv", "output = headless\nkeys = -\nclock = 12:00:00 +1\n");
}

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    names.insert(entry.path().lexically_relative(folder).string());
  }
  return names;
}

void ExpectEndedWell(const RunResult& run, const char* which) {
  EXPECT_EQ(run.exitCode, 255) << which << ": " << run.output;
  EXPECT_EQ(run.output, "") << which;
}

// Two games on the folder, each brought to the wait before its last key; both get that key at
// the same moment and end once both wait again.
void RunTogether(const GameDir& game, const std::string& keysA, const std::string& lastA,
                 const std::string& keysB, const std::string& lastB) {
  PipedGame a(game), b(game);
  a.Send(keysA);
  b.Send(keysB);
  a.AwaitKeyWait();
  b.AwaitKeyWait();
  a.Send(lastA);
  b.Send(lastB);
  a.AwaitKeyWait();
  b.AwaitKeyWait();
  ExpectEndedWell(a.Finish(), "the first game");
  ExpectEndedWell(b.Finish(), "the second game");
}

// The folder holds what it held before, and the lock's file.
void ExpectNoFileLeftOrGone(const GameDir& game, std::set<std::string> before) {
  before.insert(kFolderLockFile);
  EXPECT_EQ(Names(game.path()), before);
}

TEST(TwoGames, FinishingAtTheSameMomentBothResultsEndInTheTable) {
  const std::vector<HiscoreEntry> old = {{"Old", 1, 10}, {"Older", 2, 20}, {"Oldest", 40, 5}};
  int lost = 0;
  for (int pair = 1; pair <= kPairs; ++pair) {
    SCOPED_TRACE(testing::Message() << "pair " << pair);
    GameDir game;
    UsePipedKeys(game);
    game.Write("hiscore.dat", Scrambled(PlainTable(old)));
    const std::string ini = game.Read("zelvara.ini");
    const std::set<std::string> names = Names(game.path());
    const std::string nameA = 'A' + std::to_string(pair), nameB = 'B' + std::to_string(pair);
    // Each at its name entry with the name typed, then Enter; the table screen follows.
    RunTogether(game, kGameGivenUp + nameA, "\r", kGameGivenUp + nameB, "\r");

    // Equal results: the one written first stays ahead. 36 pegs rank after the old ones but the
    // 40 pegs of "Oldest".
    const std::string plain = Scrambled(game.Read("hiscore.dat"));
    std::vector<HiscoreEntry> ab = {old[0], old[1], {nameA, 36, 1}, {nameB, 36, 1}, old[2]};
    std::vector<HiscoreEntry> ba = {old[0], old[1], {nameB, 36, 1}, {nameA, 36, 1}, old[2]};
    const bool both = plain == PlainTable(ab) || plain == PlainTable(ba);
    EXPECT_TRUE(both) << plain;
    lost += both ? 0 : 1;
    EXPECT_EQ(game.Read("zelvara.ini"), ini);
    ExpectNoFileLeftOrGone(game, names);
  }
  std::printf("%d pairs of results at the same moment, %d lost\n", kPairs, lost);
}

TEST(TwoGames, ChangingKeysAndLanguageAtTheSameMomentKeepsBothChanges) {
  int lost = 0;
  for (int pair = 1; pair <= kPairs; ++pair) {
    SCOPED_TRACE(testing::Message() << "pair " << pair);
    GameDir game;
    UsePipedKeys(game);
    game.Write("zelvara.ini", Ini("lng\\english.lng", "wedxza"));
    const std::string table = Scrambled(PlainTable({{"Keep", 2, 2}}));
    game.Write("hiscore.dat", table);
    const std::set<std::string> names = Names(game.path());
    // Asked whether to store the new keys, Y; in the language list, Enter.
    RunTogether(game, kNewKeys, "Y", kLanguageList, "\r");

    const std::string ini = game.Read("zelvara.ini");
    const bool both = ini == Ini("lng\\dutch.lng", "qweasd");
    EXPECT_TRUE(both) << ini;
    lost += both ? 0 : 1;
    EXPECT_EQ(game.Read("hiscore.dat"), table);
    ExpectNoFileLeftOrGone(game, names);
  }
  std::printf("%d pairs of settings changes at the same moment, %d lost\n", kPairs, lost);
}

// Two game folders whose tables link to one shared table, as with a synced folder: the table is
// replaced in the shared folder, whose lock the two games share, so neither result is lost.
TEST(TwoGames, TwoFoldersLinkedToOneTableKeepBothResults) {
  int lost = 0;
  for (int pair = 1; pair <= kPairs; ++pair) {
    SCOPED_TRACE(testing::Message() << "pair " << pair);
    ScratchDir shared;
    shared.Write("hiscore.dat", Scrambled(PlainTable({})));
    GameDir gameA, gameB;
    for (GameDir* game : {&gameA, &gameB}) {
      UsePipedKeys(*game);
      fs::create_symlink(shared.path() / "hiscore.dat", game->path() / "hiscore.dat");
    }
    const std::string nameA = 'A' + std::to_string(pair), nameB = 'B' + std::to_string(pair);
    PipedGame a(gameA), b(gameB);
    a.Send(kGameGivenUp + nameA);
    b.Send(kGameGivenUp + nameB);
    a.AwaitKeyWait();
    b.AwaitKeyWait();
    a.Send("\r");
    b.Send("\r");
    a.AwaitKeyWait();
    b.AwaitKeyWait();
    ExpectEndedWell(a.Finish(), "the first game");
    ExpectEndedWell(b.Finish(), "the second game");

    const std::string plain = Scrambled(shared.Read("hiscore.dat"));
    const bool both = plain == PlainTable({{nameA, 36, 1}, {nameB, 36, 1}}) ||
                      plain == PlainTable({{nameB, 36, 1}, {nameA, 36, 1}});
    EXPECT_TRUE(both) << plain;
    lost += both ? 0 : 1;
    EXPECT_EQ(Names(shared.path()), (std::set<std::string>{"hiscore.dat", kFolderLockFile}));
  }
  std::printf("%d pairs of results in two folders linked to one table, %d lost\n", kPairs, lost);
}

// One game waits at its name entry while the other records its result and shows the table: the
// waiting one holds no lock. Its own entry then goes into the table the other wrote.
TEST(TwoGames, AGameWaitingForItsNameHoldsUpNoOther) {
  GameDir game;
  UsePipedKeys(game);
  PipedGame waiting(game);
  waiting.Send(kGameGivenUp + "Slow");
  waiting.AwaitKeyWait();
  {
    PipedGame quick(game);
    quick.Send(kGameGivenUp + "Quick\r");
    quick.AwaitKeyWait();  // at the table screen: its result is written
    ExpectEndedWell(quick.Finish(), "the quick game");
  }
  EXPECT_EQ(Scrambled(game.Read("hiscore.dat")), PlainTable({{"Quick", 36, 1}}));
  waiting.Send("\r");
  waiting.AwaitKeyWait();
  ExpectEndedWell(waiting.Finish(), "the waiting game");
  EXPECT_EQ(Scrambled(game.Read("hiscore.dat")),
            PlainTable({{"Quick", 36, 1}, {"Slow", 36, 1}}));
}

}  // namespace

// A long session: the real program plays 1,100 games of random keys in one run, each with its name
// entered when it earns a place and the table shown after it. Its peak memory and its open files
// after the last game are those after the hundredth, and the hiscore file holds the ten best
// results of the whole session.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "dos/clock.h"
#include "hiscore/hiscore.h"
#include "settings/settings.h"
#include "shell/play.h"
#include "support/fixtures.h"
#include "support/game_support.h"
#include "support/hiscore_support.h"
#include "support/keys.h"
#include "support/process.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

constexpr int kGames = 1100;
constexpr int kFirstGames = 100;
const std::string kExit = ChooseMenuItem(kExitItem);

// The result the in-process replay of a game returns at its end.
HiscoreEntry lastResult;

struct PlayedGame {
  std::string keys;  // from the start of the game to its final wait, both included
  HiscoreEntry result;
};

// Random direction keys, Enter and Backspace, then Esc. The game may end before Esc when no jump
// is left: it is replayed in-process, with the program's own game loop, to find out where it
// ends and with what result, and only the keys it reads are kept.
PlayedGame RandomGame(std::mt19937& random) {
  static constexpr char kKeys[] = "wedxza\r\r\b";
  std::string keys;
  const int length = std::uniform_int_distribution<int>(0, 120)(random);
  for (int n = 0; n < length; ++n) keys += kKeys[random() % (sizeof kKeys - 1)];
  // Enter, Esc, Enter, Esc ends the game whatever the state: Esc is passed over while a peg is
  // selected, and Enter cancels the selection.
  keys +=
      "\r\x1b\r\x1b"
      "x";

  OpenTestScreen();
  QueueKeys(keys);
  UseVirtualClock(12, 0, 0, 1);  // as the driver file of the real run: a second per key read
  const auto play = [] {
    Game game;
    const GameResult result = PlayGame(game);
    lastResult = {"", result.pegs, result.seconds};
  };
  EXPECT_EQ(ExitCodeOf(play), std::nullopt) << "the game did not end before its keys";
  return {keys.substr(0, static_cast<std::size_t>(KeyWaits())), lastResult};
}

bool Better(const HiscoreEntry& r, const HiscoreEntry& e) {
  return r.pegs < e.pegs || (r.pegs == e.pegs && r.seconds < e.seconds);
}

// The table after each game: a result earns a place when it beats the tenth or the table has
// room; it goes before the first entry it beats.
bool Enter(std::vector<HiscoreEntry>& table, const HiscoreEntry& result) {
  if (table.size() == 10 && !Better(result, table.back())) return false;
  auto at = std::find_if(table.begin(), table.end(),
                         [&](const HiscoreEntry& e) { return Better(result, e); });
  table.insert(at, result);
  if (table.size() > 10) table.pop_back();
  return true;
}

std::string ProcField(pid_t pid, const std::string& field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(field + ":")) return line.substr(field.size() + 1);
  }
  return {};
}
long Kilobytes(pid_t pid, const std::string& field) { return std::stol(ProcField(pid, field)); }
int OpenFiles(pid_t pid) {
  int count = 0;
  for ([[maybe_unused]] const auto& fd :
       fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd"))
    ++count;
  return count;
}

TEST(Soak, ThousandGamesKeepMemoryAndFilesFlatAndTheTenBestResults) {
  // The games and the keys that play them, replayed in-process first.
  UseTestDirectionKeys();  // w e d x z a, as the shipped settings file has them
  std::mt19937 random(20261222);
  std::vector<HiscoreEntry> table, all;
  std::vector<std::string> keys(kGames);
  for (int g = 0; g < kGames; ++g) {
    PlayedGame game = RandomGame(random);
    game.result.name = 'G' + std::to_string(g + 1);
    all.push_back(game.result);
    const bool named = Enter(table, game.result);
    keys[g] = "\r" + game.keys + (named ? game.result.name + "\r" : "") + "x";
  }
  UseRealClock();

  GameDir dir;
  dir.SetDriver("keys = -\n");
  PipedGame run(dir);
  std::string firstKeys, laterKeys;
  for (int g = 0; g < kGames; ++g) (g < kFirstGames ? firstKeys : laterKeys) += keys[g];
  run.Send(firstKeys);
  ASSERT_TRUE(run.AwaitKeyWait(std::chrono::minutes(5))) << "the first games did not end";
  const long firstPeak = Kilobytes(run.pid(), "VmHWM");
  const long firstResident = Kilobytes(run.pid(), "VmRSS");
  const int firstFiles = OpenFiles(run.pid());
  run.Send(laterKeys);
  ASSERT_TRUE(run.AwaitKeyWait(std::chrono::minutes(5))) << "the later games did not end";
  const long lastPeak = Kilobytes(run.pid(), "VmHWM"), lastResident = Kilobytes(run.pid(), "VmRSS");
  const int lastFiles = OpenFiles(run.pid());
  run.Send(kExit);
  const RunResult end = run.Finish();
  EXPECT_EQ(end.exitCode, 0) << end.output;

  std::printf(
      "%d games; after %d: peak %ld KiB, resident %ld KiB, %d files open; after %d: peak %ld "
      "KiB, resident %ld KiB, %d files open\n",
      kGames, kFirstGames, firstPeak, firstResident, firstFiles, kGames, lastPeak, lastResident,
      lastFiles);
#ifndef __SANITIZE_ADDRESS__
  EXPECT_LE(lastPeak, firstPeak + 1024) << "peak memory grew by more than 1 MiB";
#else
  // AddressSanitizer holds freed memory back for a long while to catch late uses, so its peak
  // grows in any long run; it checks leaks itself when the program ends.
#endif
  EXPECT_EQ(lastFiles, firstFiles) << "files left open";

  // The file decodes with the tool, and holds the ten best results of the whole session, earlier
  // ones first among equals.
  const std::string tool = ToolPath("zelvara-hiscore");
  const std::string command =
      "cd '" + dir.path().string() + "' && '" + tool + "' decode hiscore.dat plain.txt";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::stable_sort(all.begin(), all.end(), Better);
  all.resize(10);
  EXPECT_EQ(dir.Read("plain.txt"), PlainTable(all));
  EXPECT_EQ(PlainTable(table), PlainTable(all));
  EXPECT_FALSE(dir.Exists("zelvara.tmp"));
}

}  // namespace

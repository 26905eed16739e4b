// How long whole runs of the real program take, headless: from the process start to its exit,
// reading the settings, the language and the fonts, drawing every screen of the run.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "support/keys.h"

namespace fs = std::filesystem;

namespace {

// A game directory with the shipped files (from the sources, never the player's build/game/) and
// a headless driver that plays `keys` and writes the screenshot (as a player's headless run
// would) or not.
class GameCopy {
 public:
  GameCopy(std::string_view keys, bool screenshot) {
    std::string pattern = (fs::temp_directory_path() / "zelvara-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    folder_ = pattern;
    const fs::path data = fs::path(ZELVARA_SOURCE_DIR) / "data";
    fs::copy_file(data / "zelvara.ini", folder_ / "zelvara.ini");
    fs::copy(data / "lng", folder_ / "lng", fs::copy_options::recursive);
    fs::create_directory(folder_ / "drv");
    for (const char* font : {"rowmant.jhf", "rowmans.jhf"}) {
      fs::copy_file(fs::path(ZELVARA_FONT_DIR) / font, folder_ / "drv" / font);
    }
    Write("drv/svga256.drv", std::string("output = headless\nkeys = keys.bin\nclock = 12:00:00 +1\n") +
                                 (screenshot ? "screenshot = screen.png\n" : ""));
    Write("keys.bin", keys);
  }
  ~GameCopy() { fs::remove_all(folder_); }

  // Runs the program to its end; false unless it ended with the expected code. Each run starts
  // without a hiscore table, so that every run asks for the name.
  bool Run(int expectedCode) const {
    fs::remove(folder_ / "hiscore.dat");
    pid_t child = fork();
    if (child == 0) {
      if (chdir(folder_.c_str()) != 0) _exit(127);
      execl(ZELVARA_GAME_DIR "/zelvara", "zelvara", static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == expectedCode;
  }

 private:
  void Write(const std::string& name, std::string_view bytes) const {
    std::ofstream(folder_ / name, std::ios::binary).write(bytes.data(), bytes.size());
  }
  fs::path folder_;
};

void RunGame(benchmark::State& state, std::string_view keys, bool screenshot) {
  GameCopy game(keys, screenshot);
  for (auto _ : state) {
    if (!game.Run(0)) {
      state.SkipWithError("the program did not end with exit code 0");
      break;
    }
  }
}

const std::string kStartToExit = ChooseMenuItem(kExitItem);

void BM_StartToExit(benchmark::State& state) { RunGame(state, kStartToExit, false); }
BENCHMARK(BM_StartToExit)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartToExitWithScreenshot(benchmark::State& state) { RunGame(state, kStartToExit, true); }
BENCHMARK(BM_StartToExitWithScreenshot)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every screen once: a game ended at once with a name typed and the table, the table from the
// menu, the key list, the language list (English chosen again: the second name in the list), five
// help pages, both credits screens, then the exit item.
const std::string kEveryScreen =
    "\r\x1bqAnn\rq" + ChooseMenuItem(kHiscoresItem) + "q" + ChooseMenuItem(kAssignKeysItem) + "n" +
    ChooseMenuItem(kLanguageItem) + kDownArrow + "\r" + ChooseMenuItem(kHelpItem) + "PPPP\x1b" +
    ChooseMenuItem(kCreditsItem) + "\r\r" + ChooseMenuItem(kExitItem);

void BM_EveryScreen(benchmark::State& state) { RunGame(state, kEveryScreen, false); }
BENCHMARK(BM_EveryScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

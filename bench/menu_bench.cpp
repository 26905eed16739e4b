// How long a full redraw of the main menu takes: clear, frame, seven items, one key, the redraw
// of the highlight.
#include <benchmark/benchmark.h>

#include "bench_screen.h"
#include "settings/language.h"
#include "shell/menu.h"

namespace {

void BM_MainMenuRedraw(benchmark::State& state) {
  // Every key read answers Enter, so that each MainMenu call draws the menu once and returns.
  OpenBenchScreen(13);
  const char* items[] = {"New game", "Hiscores", "Assign keys", "Language", "Help", "Credits", "Exit"};
  for (int k = 0; k < 7; ++k) Texts[4 + k] = items[k];
  for (auto _ : state) benchmark::DoNotOptimize(MainMenu(false));
}
BENCHMARK(BM_MainMenuRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace

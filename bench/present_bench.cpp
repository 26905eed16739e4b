// How long one presentation of the screen in a window takes: the menu drawn through the palette
// into the window's surface as large as fits, and handed to the X server, which has copied
// it when the call returns. Needs a display: run under a virtual one, for example
//   xvfb-run -s '-screen 0 1920x1080x24' build/bench/zelvara_bench --benchmark_filter=Present
#include <benchmark/benchmark.h>

#include "bench_screen.h"
#include "host/posix/window.h"
#include "settings/language.h"
#include "shell/menu.h"

namespace {

void BM_Present(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  // The menu drawn once: its first key read answers Enter.
  OpenBenchScreen(13);
  const char* items[] = {"New game", "Hiscores", "Assign keys", "Language", "Help", "Credits", "Exit"};
  for (int k = 0; k < 7; ++k) Texts[4 + k] = items[k];
  MainMenu(false);
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError("no display to open a window on (run under xvfb-run)");
    return;
  }
  SDL_Window* window = SDL_CreateWindow("Zelvara benchmark", 0, 0, width, height, 0);
  if (window == nullptr) {
    state.SkipWithError(SDL_GetError());
    SDL_Quit();
    return;
  }
  for (auto _ : state) ShowInWindow(window, Screen());
  state.SetLabel(SDL_GetCurrentVideoDriver());
  SDL_DestroyWindow(window);
  SDL_Quit();
}
// Zoom 1, zoom 2, full screen on 1920 x 1080 (1440 x 1080, between zooms 2 and 3), and a window
// of 1000 x 750 (between zooms 1 and 2).
BENCHMARK(BM_Present)
    ->Args({640, 480})
    ->Args({1280, 960})
    ->Args({1920, 1080})
    ->Args({1000, 750})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

// How long a full redraw of the main menu takes: clear, frame, seven items, one key, the redraw
// of the highlight.
#include <benchmark/benchmark.h>

#include "platform/display.h"
#include "settings/language.h"
#include "shell/menu.h"

namespace {

// Answers every key read with Enter, so that each MainMenu call draws the menu once and returns.
class EnterBackend : public DisplayBackend {
 public:
  void Present(const ScreenPixels&) override {}
  int NextKey() override { return 13; }
  void Finish(const ScreenPixels&) override {}
};

void BM_MainMenuRedraw(benchmark::State& state) {
  OpenGraphicsWith(std::make_unique<EnterBackend>());
  SetFontFolder(ZELVARA_GAME_DIR "/drv");
  const char* items[] = {"New game", "Hiscores", "Assign keys", "Language", "Help", "Credits", "Exit"};
  for (int k = 0; k < 7; ++k) Texts[4 + k] = items[k];
  for (auto _ : state) benchmark::DoNotOptimize(MainMenu());
}
BENCHMARK(BM_MainMenuRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace

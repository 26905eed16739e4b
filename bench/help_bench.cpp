// How long the help viewer takes to read a page from the shipped English help file, as it does at
// every step of its scrolling: the first page, and the page of the text's last lines, read after
// all the lines above it are skipped.
#include <benchmark/benchmark.h>

#include "settings/settings.h"
#include "shell/help.h"

namespace {

void BM_ReadHelpPage(benchmark::State& state) {
  LanguageFilePath = ZELVARA_SOURCE_DIR "/data/lng/english.lng";
  HelpViewer viewer;
  viewer.topLine = static_cast<std::int16_t>(state.range(0));
  for (auto _ : state) {
    ReadHelpPage(viewer);
    benchmark::DoNotOptimize(viewer.HelpPage.data());
  }
}
BENCHMARK(BM_ReadHelpPage)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

// How long a headless frame or screenshot takes: the screen of the main menu written as an
// indexed PNG, as a headless run does at every key wait.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "console/png.h"

namespace {

void BM_WriteMenuScreenPng(benchmark::State& state) {
  // A screen like the menu's: a black field, white lines, a few rows of green text.
  ScreenPixels screen{};
  for (int y = 0; y < kScreenHeight; ++y) screen[y * kScreenWidth + 200] = 15;
  for (int y = 40; y < 240; y += 30) {
    for (int x = 250; x < 400; x += 3) screen[y * kScreenWidth + x] = 2;
  }
  const std::string path = (std::filesystem::temp_directory_path() / "zelvara-bench.png").string();
  for (auto _ : state) benchmark::DoNotOptimize(WriteIndexedPng(path, screen));
  std::filesystem::remove(path);
}
BENCHMARK(BM_WriteMenuScreenPng)->Unit(benchmark::kMicrosecond);

}  // namespace

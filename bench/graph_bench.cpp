// How long the drawing operations take on the 640 x 480 screen, at the sizes the screens use.
#include <benchmark/benchmark.h>

#include "bench_screen.h"
#include "console/graph.h"

namespace {

void BM_ClearViewport(benchmark::State& state) {
  OpenBenchScreen();
  for (auto _ : state) ClearViewport();
}
BENCHMARK(BM_ClearViewport);

// The frame's border: a full-height line.
void BM_LineVertical(benchmark::State& state) {
  OpenBenchScreen();
  for (auto _ : state) Line(200, 0, 200, 480);
}
BENCHMARK(BM_LineVertical);

// A board connector: a diagonal of about 60 pixels.
void BM_LineDiagonal(benchmark::State& state) {
  OpenBenchScreen();
  for (auto _ : state) Line(300, 100, 330, 150);
}
BENCHMARK(BM_LineDiagonal);

// The cursor ring.
void BM_Circle16(benchmark::State& state) {
  OpenBenchScreen();
  for (auto _ : state) Circle(320, 240, 16);
}
BENCHMARK(BM_Circle16);

// The hole blanking; a shaded peg is 16 of these from radius 15 down.
void BM_FillEllipse(benchmark::State& state) {
  OpenBenchScreen();
  SetFillStyle(kSolidFill, 0);
  const int radius = static_cast<int>(state.range(0));
  for (auto _ : state) FillEllipse(320, 240, radius, radius);
}
BENCHMARK(BM_FillEllipse)->Arg(0)->Arg(15)->Arg(20);

void BM_ShadedPeg(benchmark::State& state) {
  OpenBenchScreen();
  for (auto _ : state) {
    for (int k = 16; k <= 31; ++k) {
      SetColor(k);
      SetFillStyle(kSolidFill, k);
      FillEllipse(320, 240, 31 - k, 31 - k);
    }
  }
}
BENCHMARK(BM_ShadedPeg);

// The help viewer's panel blanking.
void BM_BarHelpPanel(benchmark::State& state) {
  OpenBenchScreen();
  SetFillStyle(kSolidFill, 0);
  for (auto _ : state) Bar(201, 1, 638, 478);
}
BENCHMARK(BM_BarHelpPanel);

// One line of text, 45 characters as a help line holds, in the given font and size.
void BM_OutTextXY(benchmark::State& state) {
  OpenBenchScreen();
  SetTextStyle(static_cast<int>(state.range(0)), kHorizontalDir, static_cast<int>(state.range(1)));
  SetTextJustify(kLeftText, 1);
  SetColor(2);
  for (auto _ : state) OutTextXY(210, 240, "Jump a peg over its neighbour into the empty ");
}
BENCHMARK(BM_OutTextXY)
    ->ArgNames({"font", "size"})
    ->Args({3, 1})
    ->Args({3, 3})
    ->Args({3, 6})
    ->Args({1, 3})
    ->Args({0, 1});

}  // namespace

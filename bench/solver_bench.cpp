// How long the coach takes to answer: the best-finish search over every position of random games,
// each from an empty table (the first F1 of a run, the slowest case) and in the order of play with
// the table kept (F1 at every turn of a game); and how long zelvara-solve takes on the hardest
// boards found, on the machine's cores and on one thread (run under `taskset -c 0` for one core).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <limits>
#include <random>
#include <string_view>
#include <vector>

#include "game/board.h"
#include "game/solver.h"
#include "support/hard_boards.h"

namespace {

// Every position of 100 random games, about 3,000 in all, from the start to the end of each game.
const std::vector<BoardCells>& PositionsOfRandomGames() {
  static const std::vector<BoardCells> positions = [] {
    std::vector<BoardCells> all;
    std::mt19937 random(2026);
    BoardCells board;
    for (int game = 0; game < 100; ++game) {
      InitBoard(board);
      for (;;) {
        all.push_back(board);
        std::vector<SolverJump> jumps;
        for (std::uint8_t r = 1; r <= 7; ++r) {
          for (std::uint8_t c = 1; c <= RowLength[r]; ++c) {
            for (std::uint8_t d = 1; d <= 6; ++d) {
              if (board[r][c] && CanJump(board, r, c, d)) jumps.push_back({r, c, d});
            }
          }
        }
        if (jumps.empty()) break;
        const SolverJump j = jumps[random() % jumps.size()];
        MakeJump(board, j.row, j.column, j.direction);
      }
    }
    return all;
  }();
  return positions;
}

// A board from its 37 characters, 'o' a peg, row by row from the top as zelvara-solve reads it.
BoardCells BoardOf(std::string_view text) {
  BoardCells board{};
  std::size_t i = 0;
  for (int r = 1; r <= 7; ++r) {
    for (int c = 1; c <= RowLength[r]; ++c) board[r][c] = text[i++] == 'o';
  }
  return board;
}

template <std::size_t N>
std::vector<BoardCells> Boards(const char* const (&texts)[N]) {
  std::vector<BoardCells> boards;
  for (const char* text : texts) boards.push_back(BoardOf(text));
  return boards;
}

double ThreadMilliseconds() {
  timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Solves every position once an iteration and reports the median and the worst single answer,
// as the player waits for it (ms) and as processor time alone (cpu_ms), which other work on a
// busy machine does not stretch.
void SolveAll(benchmark::State& state, const std::vector<BoardCells>& positions,
              bool forgetEachTime) {
  std::vector<double> wall, cpu;
  for (auto _ : state) {
    ForgetSolvedPositions();
    for (const BoardCells& position : positions) {
      if (forgetEachTime) {
        state.PauseTiming();
        ForgetSolvedPositions();
        state.ResumeTiming();
      }
      const double cpuStart = ThreadMilliseconds();
      const auto start = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(FindBestFinish(position));
      wall.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count());
      cpu.push_back(ThreadMilliseconds() - cpuStart);
    }
  }
  std::sort(wall.begin(), wall.end());
  std::sort(cpu.begin(), cpu.end());
  state.counters["positions"] = static_cast<double>(positions.size());
  state.counters["median_ms"] = wall[wall.size() / 2];
  state.counters["worst_ms"] = wall.back();
  state.counters["median_cpu_ms"] = cpu[cpu.size() / 2];
  state.counters["worst_cpu_ms"] = cpu.back();
}

void BM_BestFinishFromAnEmptyTable(benchmark::State& state) {
  SolveAll(state, PositionsOfRandomGames(), true);
}
BENCHMARK(BM_BestFinishFromAnEmptyTable)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BestFinishAtEveryTurn(benchmark::State& state) {
  SolveAll(state, PositionsOfRandomGames(), false);
}
BENCHMARK(BM_BestFinishAtEveryTurn)->Unit(benchmark::kMillisecond)->Iterations(3);

// Each hard board as zelvara-solve meets it, its whole line from an empty table, on the machine's
// cores (up to 8 threads) and on one.
template <std::size_t N>
void SolveLines(benchmark::State& state, const char* const (&texts)[N]) {
  const std::vector<BoardCells> boards = Boards(texts);
  const int threads = state.range(0) == 0 ? SearchThreads() : 1;
  // Each board's best time of the iterations, which a busy machine stretches least.
  std::vector<double> wall(boards.size(), std::numeric_limits<double>::infinity());
  for (auto _ : state) {
    for (std::size_t i = 0; i < boards.size(); ++i) {
      const auto start = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(FindBestLine(boards[i], threads));
      wall[i] = std::min(wall[i], std::chrono::duration<double, std::milli>(
                                      std::chrono::steady_clock::now() - start)
                                      .count());
    }
  }
  std::sort(wall.begin(), wall.end());
  state.counters["threads"] = threads;
  state.counters["positions"] = static_cast<double>(boards.size());
  state.counters["median_ms"] = wall[wall.size() / 2];
  state.counters["worst_ms"] = wall.back();
}

// Argument 0: the machine's cores; 1: one thread.
void BM_BestLineOnePegHardToFind(benchmark::State& state) {
  SolveLines(state, kOnePegHardToFind);
}
BENCHMARK(BM_BestLineOnePegHardToFind)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BestLineOnePegOutOfReach(benchmark::State& state) {
  SolveLines(state, kOnePegOutOfReach);
}
BENCHMARK(BM_BestLineOnePegOutOfReach)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BestLineHardestFound(benchmark::State& state) { SolveLines(state, kHardestFound); }
BENCHMARK(BM_BestLineHardestFound)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

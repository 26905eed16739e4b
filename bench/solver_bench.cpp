// How long the coach takes to answer: the best-finish search over every position of random games,
// each from an empty table (the first F1 of a run, the slowest case) and in the order of play with
// the table kept (F1 at every turn of a game); and how long zelvara-solve takes on the hardest
// boards found.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <random>
#include <string_view>
#include <vector>

#include "game/board.h"
#include "game/solver.h"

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

// Boards given to zelvara-solve whose colour counts allow a finish of one peg (see kBestFinish):
// the hardest of some 60,000 random boards, where one peg can be reached but the lines that
// reach it are few and the first jumps tried lead into parts of the tree that hold none.
const char* const kOnePegHardToFind[] = {
    "ooo.ooo.oo.oo.oo.oooooooooooo....o.oo",
    "ooooo.oooo....oo.o.oooo...o.ooo.o....",
    "oooooooooooooooooooo.oo.ooooooooooo..",
    "ooooooooooooooooooo.ooooooooo..oooooo",
    ".oo...ooo.ooo.o..o.o.oooooo.oo...oooo",
    "...o....oo.ooooooo.ooooo.ooooo..ooo.o",
    "ooooooooooooo.o.o..oooo.ooo.oo.oooooo",
    "oo.oooo.ooo.ooo...ooooo.o.o.o..o.o.oo",
    "oooooooo.ooooooo.oo..oo.ooooooooo.ooo",
    ".o.oo.ooooooo.oo.o.ooo.oo..oo...o..o.",
    "oo.o.oo.o.ooo.o..o.o.oooo.ooo.oooo...",
    "ooo.o..ooo.o.o...o.o.o..ooo....o.ooo.",
    "oooooo...ooo.oo.o...o..oooo.....ooooo",
    "oooooo..o.o.oooo......o..oo.oo....oo.",
    // The first met of the kind.
    "..ooo.oo..ooo..o.ooo.o.o.oooooo.o.ooo",
    // The hardest for the search as it is, of 36,000 more random boards.
    "ooo.o.oo.oo......o..oooo.o.oo...o.o.o",
    "......o.oo.ooooooo.o.oo...o.o....oooo",
    "oooooo..oooo.oo...oo.o.o...o.o..oooo.",
    "oooo....o.o.o.oo.o....ooo.o.oooo...oo",
    "o.o.oo.....o.o.o....o..ooooo..o.ooo.o",
};

// Boards of the same kind where one peg cannot be reached after all, the hardest of those
// boards: two is the best finish, and nothing short of searching every line of play shows it.
const char* const kOnePegOutOfReach[] = {
    "ooo....oo.o...o.o..o..ooooooo...oo.o.",
    "....o.o.oo...oo....oooo.oo.ooo..ooo..",
    ".o.o.o..ooo.oooo...o.o.o.ooo..o.oo...",
    ".oo.o.o.oo.o.ooo......oo.o.oo.oo..o.o",
    "oo.oo.....oooooooo..o....o.oo....oo.o",
    "ooo.o....o.o.o.ooooo.o.o...o.oo.o.o.o",
    "....o.o.ooo.oo...o.ooooo.o..o.o......",
    "oo.o.oo..o.....o.....oo.o.oooooooo...",
};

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

// Each hard board from an empty table, as zelvara-solve meets it.
void BM_BestFinishOnePegHardToFind(benchmark::State& state) {
  SolveAll(state, Boards(kOnePegHardToFind), true);
}
BENCHMARK(BM_BestFinishOnePegHardToFind)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BestFinishOnePegOutOfReach(benchmark::State& state) {
  SolveAll(state, Boards(kOnePegOutOfReach), true);
}
BENCHMARK(BM_BestFinishOnePegOutOfReach)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

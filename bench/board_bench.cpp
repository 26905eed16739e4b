// How long the board's work takes: the end-of-game test, drawing every peg, a full redraw of
// the game screen as a game's set-up draws it, and the game as the bytes the page keeps.
#include <benchmark/benchmark.h>

#include "bench_screen.h"
#include "console/graph.h"
#include "display/board_view.h"
#include "display/frame.h"
#include "game/board.h"
#include "game/clock.h"
#include "game/game.h"
#include "settings/language.h"

namespace {

void OpenScreen() {
  OpenBenchScreen();
  Texts[1] = "Pegs left";
  Texts[2] = "Zelvara";
  Texts[25] = "Time";
}

// The start position answers at the first legal jump it finds.
void BM_NoMoveLeftAtTheStart(benchmark::State& state) {
  BoardCells board;
  InitBoard(board);
  for (auto _ : state) benchmark::DoNotOptimize(NoMoveLeft(board));
}
BENCHMARK(BM_NoMoveLeftAtTheStart);

// Every hole filled leaves no empty landing hole: all 37 pegs and six directions are tried, the
// most work the test can have.
void BM_NoMoveLeftOnAFullBoard(benchmark::State& state) {
  BoardCells board;
  InitBoard(board);
  board[4][4] = true;
  for (auto _ : state) benchmark::DoNotOptimize(NoMoveLeft(board));
}
BENCHMARK(BM_NoMoveLeftOnAFullBoard);

// Two lone pegs, as a game ends.
void BM_NoMoveLeftAtTheEnd(benchmark::State& state) {
  BoardCells board{};
  board[4][1] = board[3][5] = true;
  for (auto _ : state) benchmark::DoNotOptimize(NoMoveLeft(board));
}
BENCHMARK(BM_NoMoveLeftAtTheEnd);

void BM_DrawAllPegs(benchmark::State& state) {
  OpenScreen();
  BoardCells board;
  InitBoard(board);
  for (auto _ : state) {
    DrawAllPegs(board);
    benchmark::DoNotOptimize(Screen().data());
  }
}
BENCHMARK(BM_DrawAllPegs)->Unit(benchmark::kMicrosecond);

// What a game's set-up and first turn draw: clear, grid, pegs, panel, time and cursor.
void BM_GameScreenRedraw(benchmark::State& state) {
  OpenScreen();
  BoardCells board;
  InitBoard(board);
  const TimeOfDay gameClock = StartClock();
  for (auto _ : state) {
    ClearViewport();
    DrawBoardGrid();
    DrawAllPegs(board);
    DrawPegCount(kStartPegs, false);
    DrawElapsedTime(ElapsedSeconds(gameClock));
    DrawCursor(board, 4, 4);
    benchmark::DoNotOptimize(Screen().data());
  }
}
BENCHMARK(BM_GameScreenRedraw)->Unit(benchmark::kMicrosecond);

// The page keeps the game before every key read; late in a game the undo store is full, the most
// bytes there are.
void BM_KeptGameBytesOfAFullUndoStore(benchmark::State& state) {
  Game game;
  InitBoard(game.Board);
  game.PegsLeft = kStartPegs;
  EmptyHistory(game.MoveHistory);
  for (int slot = 1; slot <= kHistorySlots; ++slot) PushHistory(game.MoveHistory, game.Board, 4, 4);
  for (auto _ : state) benchmark::DoNotOptimize(KeptGameBytes(game, 75));
}
BENCHMARK(BM_KeptGameBytesOfAFullUndoStore);

}  // namespace

// The coach of practice mode: asks the best-finish search and draws its answer over the board.
#include "shell/hint.h"

#include "console/keyboard.h"
#include "display/board_view.h"
#include "display/frame.h"
#include "settings/settings.h"
#include "shell/spoken.h"

namespace {
void DrawHint(const BestFinish& hint, bool shown) {
  std::uint8_t row = hint.jump.row, column = hint.jump.column;
  DrawHintRing(row, column, shown);
  StepToLanding(row, column, hint.jump.direction);
  DrawHintRing(row, column, shown);
}
}  // namespace

// F1 arrives as two keys, 0 and then 59, which is also the character ";". Outside practice mode
// both are keys like any other; a player who has bound ";" to a direction keeps that binding.
bool IsHintKey(const Game& game, std::uint8_t previous, std::uint8_t key) {
  return game.practiceMode && previous == kExtendedKey && key == kF1ScanCode &&
         DirectionsOfKey(key) == 0;
}

void ShowHint(Game& game) {
  game.shownHint = FindBestFinish(game.Board);
  DrawShownHint(*game.shownHint);
  SayHint(*game.shownHint);
}

void DrawShownHint(const BestFinish& hint) {
  DrawHint(hint, true);
  if (hint.pegs > kBestFinish) DrawFinishCount(hint.pegs);
}

void TakeHintAway(Game& game) {
  if (!game.shownHint) return;
  DrawHint(*game.shownHint, false);
  if (game.shownHint->pegs > kBestFinish) DrawPegCount(game.PegsLeft, game.practiceMode);
  game.shownHint.reset();
}

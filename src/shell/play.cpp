// One whole game: the set-up, the key loop with cursor, selection, jump and undo, and the end.
#include "shell/play.h"

#include <bit>
#include <optional>

#include "console/graph.h"
#include "console/keyboard.h"
#include "console/page.h"
#include "display/board_view.h"
#include "display/frame.h"
#include "settings/settings.h"
#include "shell/hint.h"
#include "shell/page_screen.h"
#include "shell/pointer.h"
#include "shell/spoken.h"

namespace {
void SetUpGame(Game& game) {
  game.undoAllowed = true;
  InitBoard(game.Board);
  game.PegsLeft = kStartPegs;
  game.selecting = false;
  game.shownHint.reset();
  ClearViewport();
  DrawBoardGrid();
  DrawAllPegs(game.Board);
  game.CursorRow = 4;
  game.CursorCol = 4;
  DrawPegCount(game.PegsLeft, game.practiceMode);
  EmptyHistory(game.MoveHistory);
  PushHistory(game.MoveHistory, game.Board, game.CursorRow, game.CursorCol);
  // The time runs from here, with the board already on the screen.
  game.GameClock = StartClock();
  SayStart(game);
}

// The page keeps the game as it stands before each key read, so that a reload goes on from there.
void KeepForTheNextLoad(const Game& game) {
  KeepGame(KeptGameBytes(game, ElapsedSeconds(game.GameClock)));
}

// A kept game on a cleared screen, as the keys that led to it left it.
void DrawKeptGame(const Game& game) {
  ClearViewport();
  DrawBoardGrid();
  DrawAllPegs(game.Board);
  DrawPegCount(game.PegsLeft, game.practiceMode);
  if (game.shownHint) DrawShownHint(*game.shownHint);
}

void Undo(Game& game) {
  EraseCursor(game.CursorRow, game.CursorCol);
  // The board as it was before the last jump, and the cursor on the hole that jump started from.
  PopHistory(game.MoveHistory, game.Board, game.CursorRow, game.CursorCol);
  ++game.PegsLeft;
  DrawAllPegs(game.Board);
  DrawPegCount(game.PegsLeft, game.practiceMode);
  DrawElapsedTime(ElapsedSeconds(game.GameClock));
  DrawCursor(game.Board, game.CursorRow, game.CursorCol);
  game.undoAllowed = false;
  SayUndo(game);
}

// The hole under the cursor is redrawn without the ring, and the cursor stands on the hole given.
void PutCursor(Game& game, std::uint8_t row, std::uint8_t column) {
  EraseHole(game.CursorRow, game.CursorCol);
  if (game.Board[game.CursorRow][game.CursorCol]) DrawPeg(game.CursorRow, game.CursorCol);
  game.CursorRow = row;
  game.CursorCol = column;
}

void MoveCursor(Game& game, std::uint8_t key) {
  // A key bound to several directions takes all their steps, in direction order; only where
  // they end counts, even if a step on the way is off the board. A key bound to none leaves the
  // cursor where it is, but its hole is still redrawn.
  const std::uint8_t directions = DirectionsOfKey(key);
  std::uint8_t row = game.CursorRow, column = game.CursorCol;
  for (std::uint8_t d = 1; d <= 6; ++d) {
    if (directions & (1u << d)) StepInDirection(row, column, d);
  }
  if (IsOnBoard(row, column)) PutCursor(game, row, column);
}

bool OnAHole(const Input& input) {
  return input.kind == Input::Kind::kPress && HoleUnder(input.x, input.y).has_value();
}

// How a selection ended: by a jump (its direction), or cancelled (0), and for a cancel by a press
// on another hole, that hole: the press then goes on as one on a board with nothing selected.
struct SelectionEnd {
  std::uint8_t direction = 0;
  std::optional<Hole> pressed;
};

// Waits until Enter cancels the selection or a direction key names a legal jump. Every other key,
// Esc and Backspace included, is passed over. A press on the selected peg is Enter, one on the
// hole a legal jump lands in is that jump's direction key, and one on any other hole cancels.
SelectionEnd WaitForDirection(const Game& game) {
  const Hole selected{game.CursorRow, game.CursorCol};
  for (;;) {
    DrawElapsedTime(ElapsedSeconds(game.GameClock));
    KeepForTheNextLoad(game);
    const Input input = ReadInput(OnAHole);
    if (input.kind == Input::Kind::kPress) {
      const Hole hole = *HoleUnder(input.x, input.y);
      if (hole == selected) return {};
      const std::uint8_t direction = JumpLandingIn(game.Board, selected, hole);
      if (direction != 0) return {direction, std::nullopt};
      return {0, hole};
    }
    const std::uint8_t key = input.key;
    if (key == kEnter) return {};
    // A key bound to several directions chooses the highest-numbered of them.
    const int width = std::bit_width(DirectionsOfKey(key));
    const std::uint8_t chosen = width == 0 ? 0 : static_cast<std::uint8_t>(width - 1);
    if (chosen != 0 && CanJump(game.Board, game.CursorRow, game.CursorCol, chosen)) {
      return {chosen, std::nullopt};
    }
    if (chosen != 0) SayNoJump(chosen);
  }
}

// The jump from the cursor hole: into the history, onto the board and the screen, the cursor
// going with the peg to where it lands.
void PlayJump(Game& game, std::uint8_t direction) {
  PushHistory(game.MoveHistory, game.Board, game.CursorRow, game.CursorCol);
  const std::uint8_t fromRow = game.CursorRow, fromColumn = game.CursorCol;
  std::uint8_t overRow = game.CursorRow, overColumn = game.CursorCol;
  StepInDirection(overRow, overColumn, direction);
  EraseHole(game.CursorRow, game.CursorCol);
  EraseHole(overRow, overColumn);
  MakeJump(game.Board, game.CursorRow, game.CursorCol, direction);
  StepToLanding(game.CursorRow, game.CursorCol, direction);
  DrawPeg(game.CursorRow, game.CursorCol);
  --game.PegsLeft;
  DrawPegCount(game.PegsLeft, game.practiceMode);
  SayJump(game, fromRow, fromColumn, direction);
}

// Returns the hole of a press that cancelled the selection, if one did.
std::optional<Hole> SelectPeg(Game& game) {
  DrawSelection(game.CursorRow, game.CursorCol);
  game.selecting = true;
  SaySelection(game, true);
  const SelectionEnd end = WaitForDirection(game);
  game.selecting = false;
  // A cancel allows the next undo as well as a jump does.
  game.undoAllowed = true;
  if (end.direction == 0) {
    // The same radius as the selection ring, so it covers it.
    DrawCursor(game.Board, game.CursorRow, game.CursorCol);
    SaySelection(game, false);
  } else {
    PlayJump(game, end.direction);
  }
  return end.pressed;
}

// A press on a hole is the cursor moved there, and on a peg Enter besides, in the pass of Enter.
// Returns the hole of a press that cancelled the selection it made, if one did.
std::optional<Hole> PressOn(Game& game, Hole hole) {
  PutCursor(game, hole.row, hole.column);
  SayCursor(game);
  if (!game.Board[game.CursorRow][game.CursorCol]) return std::nullopt;
  return SelectPeg(game);
}

// The key loop, until a key ends the game (true for Esc) or no jump is left (false).
bool PlayUntilTheEnd(Game& game) {
  std::uint8_t previous = kEnter;  // the key of the last pass; F1 is two
  std::optional<Hole> pressed;     // a press that cancelled a selection, for the next pass
  // A game kept with a peg selected goes on in that selection.
  if (game.selecting) {
    pressed = SelectPeg(game);
    if (NoMoveLeft(game.Board)) return false;
  }
  for (;;) {
    DrawElapsedTime(ElapsedSeconds(game.GameClock));
    DrawCursor(game.Board, game.CursorRow, game.CursorCol);
    if (!pressed) KeepForTheNextLoad(game);
    const Input input = pressed ? Input{} : ReadInput(OnAHole);
    TakeHintAway(game);
    if (pressed || input.kind == Input::Kind::kPress) {
      pressed = PressOn(game, pressed ? *pressed : *HoleUnder(input.x, input.y));
      previous = kEnter;
      if (NoMoveLeft(game.Board)) return false;
      continue;
    }
    const std::uint8_t key = input.key;
    const bool hint = IsHintKey(game, previous, key);
    previous = key;
    // A game only goes on while a jump is left, so there is always one to show.
    if (hint) {
      ShowHint(game);
      continue;
    }
    if (key == kBackspace) {
      if (MayUndo(game)) {
        Undo(game);
      } else {
        SayUndoRefused(game);
      }
    }
    // Every key goes on to move the cursor, Backspace after an undo included.
    MoveCursor(game, key);
    if (DirectionsOfKey(key) != 0) SayCursor(game);
    if (key == kEnter && game.Board[game.CursorRow][game.CursorCol]) pressed = SelectPeg(game);
    if (key == kEsc) return true;
    if (NoMoveLeft(game.Board)) return false;
  }
}

// Plays the game on from where it stands to its end and the key after it.
GameResult PlayOn(Game& game) {
  for (;;) {
    ShowPageScreen(PageScreen::kGame, game.practiceMode);
    const bool gaveUp = PlayUntilTheEnd(game);
    // The game has ended: no load of the page goes on with it.
    KeepGame({});
    ShowPageScreen(PageScreen::kGameEnd, game.practiceMode);
    // The time is taken before the last key wait: the player's pause over the final board does
    // not count, and the time figure is not redrawn while the board stays on the screen. A press
    // ends that wait as a key does.
    const std::int32_t seconds = ElapsedSeconds(game.GameClock);
    SayEnd(game, gaveUp, seconds);
    const std::uint8_t key = ReadKeyOrPress();
    // Practice mode is for learning: at a dead end Backspace takes the last jump back, and the
    // game goes on from there.
    if (gaveUp || !game.practiceMode || key != kBackspace) return {game.PegsLeft, seconds};
    Undo(game);
  }
}
}  // namespace

GameResult PlayGame(Game& game) {
  SetUpGame(game);
  return PlayOn(game);
}

std::optional<Game> GameKeptByThePage(bool practiceMode) {
  const std::optional<KeptGame> kept = TakeKeptGame();
  if (!kept) return std::nullopt;
  std::optional<Game> game = GameFromKeptBytes(kept->bytes, kept->secondsMore);
  if (!game || game->practiceMode != practiceMode) return std::nullopt;
  return game;
}

GameResult GoOnWithGame(Game& game) {
  DrawKeptGame(game);
  SayBoard(game);
  return PlayOn(game);
}

// What a press of the pointer stands for: the item or hole it lands on, and the keys it replaces
// on each screen that answers to it.
//
// The pointer is a short way to the actions of the keys, never a way of its own: a press on a
// list item stands for the Up or Down keys that lead there and Enter, so the screen goes through
// the same states, and on the board a press makes the moves the cursor, Enter and the direction
// keys make. Nothing after it can tell how a move was made. The places come from the code that
// draws them (the menu's items, the language list's entries, HoleCenter).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "console/keyboard.h"
#include "game/board.h"

// A rectangle of the screen, corners included.
struct ScreenBox {
  int left, top, right, bottom;
  bool Holds(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// For the lists whose highlight Up and Down move (the main menu, the language list; items
// numbered from 1): waits for a key, a press on one of the items or a notch of the wheel, and
// returns the keys it stands for. A key is itself; a press on an item is Up or Down once for
// every item between the highlighted one and it, then Enter; a notch is Up or Down.
std::string ReadListKeys(std::span<const ScreenBox> items, int highlighted);

// For the screens that wait for any key or for Enter: waits for a key or a press, and returns the
// key, Enter for a press. An extended key is read whole (its 0 and its scan code) and returned as
// its scan code, so that nothing of it is left for the screen after.
std::uint8_t ReadKeyOrPress();

// A hole of the board.
struct Hole {
  std::uint8_t row = 0, column = 0;
  bool operator==(const Hole&) const = default;
};
// The hole a press lands on: the one whose centre is nearest, within half the spacing of the
// holes (27.5 pixels), so that a finger finds a hole anywhere in its cell of the board. None
// farther away: beside the board, and in the gaps between three holes.
std::optional<Hole> HoleUnder(int x, int y);
// With the peg in `from` selected: the direction of the legal jump that lands in `to`, or 0.
std::uint8_t JumpLandingIn(const BoardCells& board, Hole from, Hole to);

// The help viewer's pointer: a notch of the wheel scrolls by a text line as Up or Down does, and
// so does a drag by the height of a display line, the text following the pointer: drawn up, the
// text shows the lines below.
class HelpScroll {
 public:
  // Whether the event scrolls; a press is only where a drag starts, and is kept.
  bool Scrolls(const Input& input);
  // The keys, Up or Down scan codes, that the event stands for.
  std::string Keys(const Input& input);

 private:
  int lastY_ = -1;  // where the pointer was pressed, or moved the text last
};

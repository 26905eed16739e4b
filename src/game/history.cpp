// The undo store of a game: whole board copies with the cursor, at most 39 of them.
#include "game/history.h"

void EmptyHistory(MoveHistoryStore& history) {
  // Old slots are left as they are; later pushes overwrite them.
  history.nextSlot = 1;
}

void PushHistory(MoveHistoryStore& history, const BoardCells& board, std::uint8_t row,
                 std::uint8_t column) {
  // A full store takes nothing more, silently. A game holds at most 36 entries, so this never
  // happens in play.
  if (history.nextSlot > kHistorySlots) return;
  history.slots[history.nextSlot] = {board, row, column};
  ++history.nextSlot;
}

void PopHistory(MoveHistoryStore& history, BoardCells& board, std::uint8_t& row,
                std::uint8_t& column) {
  // An empty store leaves the board and the cursor as they are; the caller cannot tell.
  if (history.nextSlot <= 1) return;
  --history.nextSlot;
  const HistoryEntry& entry = history.slots[history.nextSlot];
  board = entry.board;
  row = entry.row;
  column = entry.column;
}

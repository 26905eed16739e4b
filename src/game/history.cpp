// The undo store of a game: whole board copies with the cursor, at most 39 of them.
#include "game/history.h"

MoveHistoryStore MoveHistory;

void EmptyHistory() {
  // Old slots are left as they are; later pushes overwrite them.
  MoveHistory.nextSlot = 1;
}

void PushHistory(std::uint8_t row, std::uint8_t column) {
  // A full store takes nothing more, silently. A game holds at most 36 entries, so this never
  // happens in play.
  if (MoveHistory.nextSlot > kHistorySlots) return;
  MoveHistory.slots[MoveHistory.nextSlot] = {Board, row, column};
  ++MoveHistory.nextSlot;
}

void PopHistory(std::uint8_t& row, std::uint8_t& column) {
  // An empty store leaves the board and the cursor as they are; the caller cannot tell.
  if (MoveHistory.nextSlot <= 1) return;
  --MoveHistory.nextSlot;
  const HistoryEntry& entry = MoveHistory.slots[MoveHistory.nextSlot];
  Board = entry.board;
  row = entry.row;
  column = entry.column;
}

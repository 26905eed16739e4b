// The undo store of a game: a bounded stack of whole board copies with the cursor.
#pragma once

#include <array>
#include <cstdint>

#include "game/board.h"

struct HistoryEntry {
  BoardCells board;
  std::uint8_t row;
  std::uint8_t column;
};
constexpr int kHistorySlots = 39;

struct MoveHistoryStore {
  std::array<HistoryEntry, kHistorySlots + 1> slots;  // slots 1 to 39
  std::int16_t nextSlot = 1;                           // empty at 1, full at 40
};
extern MoveHistoryStore MoveHistory;

void EmptyHistory();
void PushHistory(std::uint8_t row, std::uint8_t column);
void PopHistory(std::uint8_t& row, std::uint8_t& column);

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

void EmptyHistory(MoveHistoryStore& history);
// Keeps a copy of the board with the cursor on top of the store.
void PushHistory(MoveHistoryStore& history, const BoardCells& board, std::uint8_t row,
                 std::uint8_t column);
// Takes the newest copy off the store and gives back its board and cursor.
void PopHistory(MoveHistoryStore& history, BoardCells& board, std::uint8_t& row,
                std::uint8_t& column);

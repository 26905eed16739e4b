// A game in progress as bytes, for the page to keep between two loads, and back.
#include "game/game.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char kFormat = 1;  // the first byte, changed with the layout
constexpr std::int32_t kSecondsOfADay = 86400;

// Writes the bytes one after another into a string sized for them beforehand.
class Writer {
 public:
  explicit Writer(char* at) : at_(at) {}

  void Byte(int value) { *at_++ = static_cast<char>(value); }
  // A bool is held as the byte 0 or 1, the byte each cell is kept as: a row goes in at once.
  void Board(const BoardCells& board) {
    static_assert(sizeof(bool) == 1);
    for (int r = 1; r <= 7; ++r) {
      std::memcpy(at_, &board[r][1], 7);
      at_ += 7;
    }
  }

 private:
  char* at_;
};

constexpr std::size_t kBoardBytes = 49;
// The peg count, the cursor, the three flags, the hint's four and the undo store's count.
constexpr std::size_t kFieldBytes = 12;

// Reads the bytes in the order they were put, each checked as it is taken; once one is out of
// its range (or the bytes end) every later read fails too.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  bool Byte(std::uint8_t& value, std::uint8_t highest) {
    if (!ok_ || bytes_.empty() || static_cast<std::uint8_t>(bytes_[0]) > highest) {
      ok_ = false;
      return false;
    }
    value = static_cast<std::uint8_t>(bytes_[0]);
    bytes_.remove_prefix(1);
    return true;
  }
  bool Flag(bool& value) {
    std::uint8_t byte = 0;
    value = Byte(byte, 1) && byte == 1;
    return ok_;
  }
  // Cells beyond a row's length are no holes and never hold a peg.
  bool Board(BoardCells& board) {
    board = {};
    for (std::uint8_t r = 1; r <= 7; ++r) {
      for (std::uint8_t c = 1; c <= 7; ++c) {
        Flag(board[r][c]);
        if (board[r][c] && !IsOnBoard(r, c)) ok_ = false;
      }
    }
    return ok_;
  }
  bool Hole(std::uint8_t& row, std::uint8_t& column) {
    if (Byte(row, 7) && Byte(column, 7) && !IsOnBoard(row, column)) ok_ = false;
    return ok_;
  }
  bool Seconds(std::int32_t& seconds) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      std::uint8_t byte = 0;
      Byte(byte, 255);
      value |= std::uint32_t{byte} << (8 * i);
    }
    seconds = static_cast<std::int32_t>(value);
    if (value >= kSecondsOfADay) ok_ = false;
    return ok_;
  }
  bool AtTheEnd() const { return ok_ && bytes_.empty(); }

 private:
  std::string_view bytes_;
  bool ok_ = true;
};

int PegsOn(const BoardCells& board) {
  int pegs = 0;
  for (const auto& row : board) pegs += static_cast<int>(std::count(row.begin(), row.end(), true));
  return pegs;
}

}  // namespace

// Made before every key read of a game: the string is sized once and filled in place.
std::string KeptGameBytes(const Game& game, std::int32_t seconds) {
  const std::int16_t entries = game.MoveHistory.nextSlot - 1;
  std::string bytes(1 + kBoardBytes + kFieldBytes + entries * (kBoardBytes + 2) + 4, '\0');
  Writer put(bytes.data());
  put.Byte(kFormat);
  put.Board(game.Board);
  put.Byte(game.PegsLeft);
  put.Byte(game.CursorRow);
  put.Byte(game.CursorCol);
  put.Byte(game.undoAllowed);
  put.Byte(game.practiceMode);
  put.Byte(game.selecting);
  put.Byte(game.shownHint.has_value());
  const BestFinish hint = game.shownHint.value_or(BestFinish{});
  put.Byte(hint.pegs);
  put.Byte(hint.jump.row);
  put.Byte(hint.jump.column);
  put.Byte(hint.jump.direction);
  put.Byte(entries);
  for (int slot = 1; slot <= entries; ++slot) {
    const HistoryEntry& entry = game.MoveHistory.slots[slot];
    put.Board(entry.board);
    put.Byte(entry.row);
    put.Byte(entry.column);
  }
  const auto clamped = static_cast<std::uint32_t>(std::clamp(seconds, 0, kSecondsOfADay - 1));
  for (int i = 0; i < 4; ++i) put.Byte((clamped >> (8 * i)) & 0xFF);
  return bytes;
}

std::optional<Game> GameFromKeptBytes(std::string_view bytes, std::int32_t secondsMore) {
  if (bytes.empty() || bytes[0] != kFormat) return std::nullopt;
  Reader read(bytes.substr(1));
  Game game;
  bool hintShown = false;
  BestFinish hint{};
  std::uint8_t entries = 0;
  read.Board(game.Board);
  read.Byte(game.PegsLeft, kStartPegs);
  read.Hole(game.CursorRow, game.CursorCol);
  read.Flag(game.undoAllowed);
  read.Flag(game.practiceMode);
  read.Flag(game.selecting);
  read.Flag(hintShown);
  read.Byte(hint.pegs, kStartPegs);
  read.Byte(hint.jump.row, 7);
  read.Byte(hint.jump.column, 7);
  read.Byte(hint.jump.direction, 6);
  // The start position and one entry for every jump since: an undo always finds its board.
  if (!read.Byte(entries, kStartPegs) || entries != kStartPegs + 1 - game.PegsLeft) {
    return std::nullopt;
  }
  game.MoveHistory.nextSlot = 1;
  for (int slot = 1; slot <= entries; ++slot) {
    HistoryEntry& entry = game.MoveHistory.slots[slot];
    read.Board(entry.board);
    read.Hole(entry.row, entry.column);
    ++game.MoveHistory.nextSlot;
  }
  std::int32_t seconds = 0;
  read.Seconds(seconds);
  // What is kept is a game that goes on: its count is its board's, a jump is left, a selected
  // hole holds a peg and a hint shows a jump that can be made.
  if (!read.AtTheEnd() || PegsOn(game.Board) != game.PegsLeft || NoMoveLeft(game.Board) ||
      (game.selecting && !game.Board[game.CursorRow][game.CursorCol]) ||
      (hintShown && !(IsOnBoard(hint.jump.row, hint.jump.column) &&
                      game.Board[hint.jump.row][hint.jump.column] &&
                      CanJump(game.Board, hint.jump.row, hint.jump.column, hint.jump.direction)))) {
    return std::nullopt;
  }
  if (hintShown) game.shownHint = hint;
  game.GameClock = ClockStartedAgo(std::clamp(seconds + std::max(secondsMore, 0), 0,
                                              kSecondsOfADay - 1));
  return game;
}

// Test support for games: the two-peg line of play and the keys that play it.
#include "support/game_support.h"

#include <array>
#include <deque>
#include <stdexcept>

#include "game/board.h"
#include "settings/settings.h"

const std::vector<Jump> kTwoPegGame = {
    {2, 2, 4}, {1, 3, 5}, {1, 1, 3}, {1, 4, 6}, {2, 5, 6}, {3, 1, 2}, {1, 1, 3}, {3, 3, 6},
    {1, 3, 5}, {3, 4, 6}, {3, 1, 3}, {3, 6, 6}, {3, 3, 3}, {4, 5, 2}, {4, 3, 3}, {4, 1, 3},
    {4, 6, 6}, {4, 3, 3}, {5, 4, 2}, {2, 5, 5}, {5, 2, 3}, {5, 4, 2}, {5, 6, 6}, {6, 1, 1},
    {6, 3, 2}, {3, 5, 5}, {7, 1, 2}, {5, 3, 3}, {6, 4, 2}, {7, 4, 2}, {4, 7, 5}, {7, 2, 3},
    {7, 4, 2}, {5, 6, 1},
};

namespace {

// The direction keys that walk the cursor from one hole to another over holes only.
std::string Walk(int fromRow, int fromColumn, int toRow, int toColumn) {
  std::array<std::array<std::string, 8>, 8> route;
  std::array<std::array<bool, 8>, 8> seen{};
  std::deque<std::pair<int, int>> queue{{fromRow, fromColumn}};
  seen[fromRow][fromColumn] = true;
  while (!queue.empty()) {
    const auto [r, c] = queue.front();
    queue.pop_front();
    if (r == toRow && c == toColumn) return route[r][c];
    for (int d = 1; d <= 6; ++d) {
      std::uint8_t nr = static_cast<std::uint8_t>(r), nc = static_cast<std::uint8_t>(c);
      StepInDirection(nr, nc, static_cast<std::uint8_t>(d));
      if (!IsOnBoard(nr, nc) || seen[nr][nc]) continue;
      seen[nr][nc] = true;
      route[nr][nc] = route[r][c] + kTestDirectionKeys[d - 1];
      queue.emplace_back(nr, nc);
    }
  }
  throw std::logic_error("no walk between two holes");
}

}  // namespace

std::string KeysForJumps(const std::vector<Jump>& jumps, int cursorRow, int cursorColumn) {
  std::string keys;
  int row = cursorRow, column = cursorColumn;
  for (const Jump& j : jumps) {
    keys += Walk(row, column, j.row, j.column);
    keys += '\r';
    keys += kTestDirectionKeys[j.direction - 1];
    std::uint8_t r = static_cast<std::uint8_t>(j.row), c = static_cast<std::uint8_t>(j.column);
    StepToLanding(r, c, static_cast<std::uint8_t>(j.direction));
    row = r;
    column = c;
  }
  return keys;
}

void UseTestDirectionKeys() {
  for (int d = 1; d <= 6; ++d) DirectionKeys[d] = static_cast<std::uint8_t>(kTestDirectionKeys[d - 1]);
}

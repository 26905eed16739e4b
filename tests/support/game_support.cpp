// Test support for games: the two-peg line of play and the keys that play jumps.
#include "support/game_support.h"

#include <array>
#include <deque>
#include <stdexcept>

#include "game/board.h"
#include "settings/settings.h"
#include "support/fixtures.h"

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

// The jumps that keys made by KeysForJumps play, the cursor starting on the centre: each direction
// key moves the cursor, except the one after Enter, which is the jump.
std::vector<Jump> JumpsPlayedBy(const std::string& keys) {
  const auto direction = [](char key) {
    const std::string_view all = kTestDirectionKeys;
    if (all.find(key) == std::string_view::npos) throw std::logic_error("not a direction key");
    return static_cast<std::uint8_t>(all.find(key) + 1);
  };
  std::vector<Jump> jumps;
  std::uint8_t row = 4, column = 4;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] != '\r') {
      StepInDirection(row, column, direction(keys[i]));
      continue;
    }
    if (++i == keys.size()) throw std::logic_error("Enter with no direction after it");
    jumps.push_back({row, column, direction(keys[i])});
    StepToLanding(row, column, direction(keys[i]));
  }
  return jumps;
}

}  // namespace

const std::string& TwoPegGameKeys() {
  static const std::string keys = ReadBytes(ZELVARA_SOURCE_DIR "/tests/support/two-peg-game.keys");
  return keys;
}

const std::vector<Jump>& TwoPegGame() {
  static const std::vector<Jump> jumps = JumpsPlayedBy(TwoPegGameKeys());
  return jumps;
}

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

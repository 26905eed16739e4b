// The best-finish search: a depth-first search over positions held as sets of pegs in one 64-bit
// word, with a transposition table of the positions already solved.
#include "game/solver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <vector>

namespace {

using Position = std::uint64_t;

// Holes are laid out by axial coordinates (q, s) from the centre, q + 3 the bit within a byte and
// s + 3 the byte, so that every step of a jump is one shift of the whole position: right adds 1 to
// q, down-right 1 to s, down-left takes 1 from q and adds 1 to s. Bit 7 of every byte and the
// corners of the 7 by 7 square are no holes, so a shift that leaves the board lands on no hole.
struct Geometry {
  Position holes = 0;
  std::array<std::array<int, 8>, 8> bit{};  // the bit of each hole of Board
  std::array<SolverJump, 64> hole{};        // the hole of each bit, direction 0
  std::array<int, 7> shift{};               // shift[d]: one step in direction d, d 1 to 6
  std::array<Position, 4> ring{};           // holes by their distance from the centre
  std::array<Position, 3> colour{};

  Geometry() {
    constexpr int kStepQ[7] = {0, 0, 1, 1, 0, -1, -1};
    constexpr int kStepS[7] = {0, -1, -1, 0, 1, 1, 0};
    for (int d = 1; d <= 6; ++d) shift[d] = kStepQ[d] + 8 * kStepS[d];
    // Walked from the centre with the board model's own steps.
    std::array<std::array<bool, 8>, 8> placed{};
    std::vector<std::array<int, 4>> queue = {{4, 4, 0, 0}};  // row, column, q, s
    placed[4][4] = true;
    for (std::size_t i = 0; i < queue.size(); ++i) {
      const auto [r, c, q, s] = queue[i];
      const int b = (s + 3) * 8 + q + 3;
      bit[r][c] = b;
      hole[b] = {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(c), 0};
      holes |= Position{1} << b;
      ring[std::max({std::abs(q), std::abs(s), std::abs(q + s)})] |= Position{1} << b;
      colour[((q - s) % 3 + 3) % 3] |= Position{1} << b;
      for (std::uint8_t d = 1; d <= 6; ++d) {
        std::uint8_t nr = static_cast<std::uint8_t>(r), nc = static_cast<std::uint8_t>(c);
        StepInDirection(nr, nc, d);
        if (!IsOnBoard(nr, nc) || placed[nr][nc]) continue;
        placed[nr][nc] = true;
        queue.push_back({nr, nc, q + kStepQ[d], s + kStepS[d]});
      }
    }
  }

  // A jump flips the parity of all three colour counts, so whether they agree is kept for good:
  // where they all agree, the finish has at least two pegs (two of one colour), otherwise one.
  int Floor(Position p) const {
    const int a = std::popcount(p & colour[0]) & 1;
    const int b = std::popcount(p & colour[1]) & 1;
    const int c = std::popcount(p & colour[2]) & 1;
    return a == b && b == c ? 2 : 1;
  }

  // Bit n of the result is bit n + k of x.
  static Position Ahead(Position x, int k) { return k > 0 ? x >> k : x << -k; }

  // movers[d]: the pegs that can jump in direction d.
  std::array<Position, 7> Movers(Position p) const {
    const Position empty = ~p & holes;
    std::array<Position, 7> movers{};
    for (int d = 1; d <= 6; ++d) movers[d] = p & Ahead(p, shift[d]) & Ahead(empty, 2 * shift[d]);
    return movers;
  }

  // The position after the peg on bit b jumps in direction d.
  Position AfterJump(Position p, int b, int d) const {
    const Position from = Position{1} << b;
    const Position over = Ahead(from, -shift[d]);
    return p ^ from ^ over ^ Ahead(over, -shift[d]);
  }
};

const Geometry& Shape() {
  static const Geometry geometry;
  return geometry;
}

// Each entry is a position (bits 0 to 55, never 0) and its best finish (bits 58 up). 2^19
// entries of 8 bytes: 4 MiB, touched only as far as the searches reach. A new position takes the
// place of whatever its slot held; a lost entry costs time, never a wrong answer. The hardest
// positions met in play need some 200,000 entries; a larger table answers them no sooner, as
// fewer of its entries stay in the processor's cache.
constexpr int kTableBits = 19;
constexpr Position kKeyBits = (Position{1} << 56) - 1;
std::array<std::uint64_t, std::size_t{1} << kTableBits> table;

std::uint64_t& Slot(Position p) {
  return table[(p * 0x9E3779B97F4A7C15ULL) >> (64 - kTableBits)];
}

// Calls visit(bit, direction) for every legal jump, pegs of the outer rings first: clearing the
// rim early finds a line to the floor soonest. Stops when visit returns true.
template <typename Visit>
void ForEachJump(const Geometry& g, Position p, Visit visit) {
  const std::array<Position, 7> movers = g.Movers(p);
  for (int r = 3; r >= 0; --r) {
    for (int d = 1; d <= 6; ++d) {
      for (Position m = movers[d] & g.ring[r]; m; m &= m - 1) {
        if (visit(std::countr_zero(m), d)) return;
      }
    }
  }
}

// The fewest pegs reachable from p; the search stops at the first line that reaches the floor.
// The children already in the table are looked at before any is searched: one of them may reach
// the floor. Their slots are fetched into the cache together, which hides most of the wait.
int Best(const Geometry& g, Position p, int floor) {
  const std::uint64_t known = Slot(p);
  if ((known & kKeyBits) == p) return static_cast<int>(known >> 58);
  // Each jump has its own peg and direction and its own empty landing hole and direction, so a
  // position of 37 holes has at most 6 times 18 of them.
  std::array<Position, 6 * 18> children;
  int n = 0;
  ForEachJump(g, p, [&](int b, int d) {
    children[n] = g.AfterJump(p, b, d);
    __builtin_prefetch(&Slot(children[n]));
    ++n;
    return false;
  });
  int best = std::popcount(p);
  for (int i = 0; i < n; ++i) {
    const std::uint64_t entry = Slot(children[i]);
    if ((entry & kKeyBits) != children[i]) continue;
    best = std::min(best, static_cast<int>(entry >> 58));
    children[i] = 0;
  }
  for (int i = 0; i < n && best > floor; ++i) {
    if (children[i] != 0) best = std::min(best, Best(g, children[i], floor));
  }
  Slot(p) = p | std::uint64_t(best) << 58;
  return best;
}

}  // namespace

BestFinish FindBestFinish(const BoardCells& board) {
  const Geometry& g = Shape();
  Position p = 0;
  for (std::uint8_t r = 1; r <= 7; ++r) {
    for (std::uint8_t c = 1; c <= RowLength[r]; ++c) {
      if (board[r][c]) p |= Position{1} << g.bit[r][c];
    }
  }
  const int floor = g.Floor(p);
  BestFinish finish{static_cast<std::uint8_t>(std::popcount(p)), {0, 0, 0}};
  ForEachJump(g, p, [&](int b, int d) {
    const int pegs = Best(g, g.AfterJump(p, b, d), floor);
    if (pegs < finish.pegs) {
      finish = {static_cast<std::uint8_t>(pegs), g.hole[b]};
      finish.jump.direction = static_cast<std::uint8_t>(d);
    }
    return pegs == floor;
  });
  return finish;
}

void ForgetSolvedPositions() { table.fill(0); }

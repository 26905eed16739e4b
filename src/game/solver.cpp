// The best-finish search: a depth-first search over positions held as sets of pegs in one 64-bit
// word, with a transposition table of the positions already solved.
#include "game/solver.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>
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
  // The holes of each byte, one row of the board: a run of bits from `first`, packed from bit
  // `packedAt` on.
  struct Row {
    int first = 0;
    Position mask = 0;
    int packedAt = 0;
  };
  std::array<Row, 7> rows{};
  // packedJump[d][b]: the packed holes that the jump of the peg on bit b in direction d changes.
  std::array<std::array<std::uint64_t, 64>, 7> packedJump{};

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
    int packed = 0;
    for (int s = 0; s < 7; ++s) {
      const Position row = holes >> (8 * s) & 0xFF;
      const int length = std::popcount(row);
      rows[s] = {8 * s + std::countr_zero(row), (Position{1} << length) - 1, packed};
      packed += length;
    }
    for (int d = 1; d <= 6; ++d) {
      for (int b = 0; b < 64; ++b) packedJump[d][b] = Packed(AfterJump(0, b, d));
    }
  }

  // The 37 holes of a position packed into the low 37 bits, row after row. A jump changes three
  // holes, so a position's packed holes follow from its parent's and the jump's.
  std::uint64_t Packed(Position p) const {
    std::uint64_t packed = 0;
    for (const Row& row : rows) packed |= (p >> row.first & row.mask) << row.packedAt;
    return packed;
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

// The table of solved positions. A packed position is scrambled by a one-to-one mixing of its 37
// bits; the top bits of the result choose the slot and the others are kept in it with the best
// finish, so an entry of 4 bytes tells its position apart from every other. 2^21 entries: 8 MiB,
// touched only as far as the searches reach, and within the memory the web page starts with. A
// new position takes the place of whatever its slot held; a lost entry costs time, never a wrong
// answer. The hardest positions fill about a million entries; a table much smaller than that
// would solve again what it has lost.
constexpr int kTableBits = 21;
constexpr int kCheckBits = 37 - kTableBits;
constexpr std::uint64_t kCheckMask = (std::uint64_t{1} << kCheckBits) - 1;
std::array<std::uint32_t, std::size_t{1} << kTableBits> table;

struct Slot {
  std::uint32_t* entry;
  std::uint32_t check;
};

// The slot of a position by its packed holes.
Slot SlotOf(std::uint64_t packed) {
  constexpr std::uint64_t kBits37 = (std::uint64_t{1} << 37) - 1;
  // Odd multipliers and right shifts, all modulo 2^37: each step can be undone, so no two
  // positions share both slot and check.
  std::uint64_t x = packed;
  x = (x * 0x1B873593ULL) & kBits37;
  x ^= x >> 19;
  x = (x * 0x5BD1E995ULL) & kBits37;
  x ^= x >> 17;
  return {&table[x >> kCheckBits], static_cast<std::uint32_t>(x & kCheckMask)};
}

// The best finish the slot holds for its position, or 0 (no finish is 0 pegs).
int Known(Slot slot, std::uint32_t entry) {
  return (entry & kCheckMask) == slot.check ? static_cast<int>(entry >> kCheckBits) : 0;
}

int Known(Slot slot) { return Known(slot, *slot.entry); }

void Remember(Slot slot, int best) {
  *slot.entry = slot.check | static_cast<std::uint32_t>(best) << kCheckBits;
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

// A search that has used up its allowance of positions knows nothing more.
constexpr int kUnknown = -1;

// How many positions a search may still open, across its rounds and calls. When it has opened
// them all, `spent` tells whether it goes on without a bound (nothing: it stops); and another
// thread may give it up before, once it has shown that the search cannot finish within them.
struct Budget {
  long left;
  const std::atomic<bool>& givenUp;
  std::function<bool()> spent;

  // Whether the search may open one more position.
  bool Open() {
    if (givenUp.load(std::memory_order_relaxed)) {
      left = -1;
      return false;
    }
    if (--left >= 0) return true;
    const bool goOn = spent && spent();
    spent = nullptr;
    left = goOn ? std::numeric_limits<long>::max() : -1;
    return goOn;
  }
};

// One round of the search: the floor it stops at, how many more positions it may open, and 0 in
// the first round or a seed that reorders the jumps of every position in each later one.
struct Round {
  const Geometry& g;
  int floor;
  long allowance;
  std::uint64_t seed;
  Budget& budget;
};

std::uint64_t Mixed(std::uint64_t x) {
  x ^= x >> 30;
  x *= 0xBF58476D1CE4E5B9ULL;
  x ^= x >> 27;
  x *= 0x94D049BB133111EBULL;
  return x ^ x >> 31;
}

// The bits set in x, counted in shifts and masks: std::popcount is a call into the compiler's
// library on the processors without a count instruction that the build targets, and this count
// runs eight times for every position ranked.
int BitsSet(Position x) {
  x -= x >> 1 & 0x5555555555555555ULL;
  x = (x & 0x3333333333333333ULL) + (x >> 2 & 0x3333333333333333ULL);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
  return static_cast<int>((x * 0x0101010101010101ULL) >> 56);
}

// Which positions to search first: those with many jumps to choose from, made by many pegs, and
// few pegs with no peg beside them, as such a peg can neither jump nor be jumped until another
// comes near.
int Promise(const Geometry& g, Position p) {
  const std::array<Position, 7> movers = g.Movers(p);
  int jumps = 0;
  Position jumping = 0, beside = 0;
  for (int d = 1; d <= 6; ++d) {
    jumps += BitsSet(movers[d]);
    jumping |= movers[d];
    beside |= Geometry::Ahead(p, g.shift[d]);
  }
  return jumps + 2 * BitsSet(jumping) - 4 * BitsSet(p & ~beside);
}

struct Child {
  Position position;
  std::uint64_t packed;
  Slot slot;
  std::uint32_t entry;  // what the slot held when the children were made
  int rank;
};

// The fewest pegs reachable from p, or kUnknown when the round's allowance ran out first; the
// search stops at the first line that reaches the floor. The children already in the table are
// looked at before any is searched: one of them may reach the floor. Their slots are all read as
// the children are made, where nothing waits on what a read brings, so the processor fetches them
// together, which hides most of the wait. The others are searched the most promising
// first; in the later rounds a child's place moves by a few ranks at random.
int Best(Round& round, Position p, std::uint64_t packed, int pegs) {
  const Geometry& g = round.g;
  // Each jump has its own peg and direction and its own empty landing hole and direction, so a
  // position of 37 holes has at most 6 times 18 of them.
  std::array<Child, 6 * 18> children;
  int n = 0;
  ForEachJump(g, p, [&](int b, int d) {
    const std::uint64_t childPacked = packed ^ g.packedJump[d][b];
    const Slot slot = SlotOf(childPacked);
    children[n++] = {g.AfterJump(p, b, d), childPacked, slot, *slot.entry, 0};
    return false;
  });
  int best = pegs;
  int open = 0;  // the children still to search, moved to the front
  for (int i = 0; i < n; ++i) {
    if (const int known = Known(children[i].slot, children[i].entry)) {
      best = std::min(best, known);
    } else {
      children[open++] = children[i];
    }
  }
  if (best == round.floor) return best;
  for (int i = 0; i < open; ++i) {
    Child& child = children[i];
    child.rank = 16 * Promise(g, child.position);
    if (round.seed != 0) child.rank += static_cast<int>(Mixed(child.position ^ round.seed) % 48);
  }
  std::sort(children.begin(), children.begin() + open,
            [](const Child& a, const Child& b) { return a.rank > b.rank; });
  bool complete = true;
  for (int i = 0; i < open && best > round.floor; ++i) {
    if (--round.allowance < 0) return kUnknown;
    if (!round.budget.Open()) return kUnknown;
    const int finish = Best(round, children[i].position, children[i].packed, pegs - 1);
    if (finish == kUnknown) {
      complete = false;
    } else {
      best = std::min(best, finish);
      Remember(children[i].slot, finish);
    }
  }
  return complete || best == round.floor ? best : kUnknown;
}

// The answers given last, by position; an empty one is the answer for the empty board.
struct Answer {
  Position position = 0;
  BestFinish finish{};
};
std::array<Answer, 256> answers;

// A line of play that reaches the floor is often found at once, but the first jumps tried can
// lead into a part of the tree that holds none and takes long to search through. So each first
// jump is searched in rounds of a growing allowance of positions, each round after the first in
// an order of its own; what a round solved is kept for the next, and what it left unsolved cost
// it no more than its allowance. A position whose floor is out of reach needs its whole tree
// searched: the rounds then grow until one finishes it. Nothing, once the search has opened more
// positions than its budget allows.
std::optional<BestFinish> Search(const Geometry& g, Position p, Budget& budget) {
  // Which first jump a search finds depends on what the table held when it began, so the answer
  // given for a position is kept: the same position asked again, as after an undo, gets the same
  // hint.
  Answer& answer = answers[Mixed(p) % answers.size()];
  if (answer.position == p) return answer.finish;
  const int floor = g.Floor(p);
  const int pegs = std::popcount(p);
  const std::uint64_t packed = g.Packed(p);
  BestFinish finish = {static_cast<std::uint8_t>(pegs), {0, 0, 0}};
  constexpr long kFirstAllowance = 8192;
  for (long allowance = kFirstAllowance;; allowance *= 2) {
    bool complete = true;
    ForEachJump(g, p, [&](int b, int d) {
      const std::uint64_t childPacked = packed ^ g.packedJump[d][b];
      const Slot slot = SlotOf(childPacked);
      int reached = Known(slot);
      if (reached == 0) {
        Round round{g, floor, allowance, allowance == kFirstAllowance ? 0 : Mixed(allowance),
                    budget};
        reached = Best(round, g.AfterJump(p, b, d), childPacked, pegs - 1);
        if (reached == kUnknown) {
          complete = false;
          return budget.left < 0;
        }
        Remember(slot, reached);
      }
      if (reached < finish.pegs) {
        finish = {static_cast<std::uint8_t>(reached), g.hole[b]};
        finish.jump.direction = static_cast<std::uint8_t>(d);
      }
      return reached == floor;
    });
    if (budget.left < 0) return std::nullopt;
    if (complete || finish.pegs == floor) {
      answer = {p, finish};
      return finish;
    }
  }
}

Position PositionOf(const Geometry& g, const BoardCells& board) {
  Position p = 0;
  for (std::uint8_t r = 1; r <= 7; ++r) {
    for (std::uint8_t c = 1; c <= RowLength[r]; ++c) {
      if (board[r][c]) p |= Position{1} << g.bit[r][c];
    }
  }
  return p;
}

// The line the search gives, jump after jump: each keeps the finish within reach, so following
// them ends with it.
std::optional<BestLine> LineBySearch(const Geometry& g, Position p, Budget& budget) {
  std::optional<BestFinish> step = Search(g, p, budget);
  if (!step) return std::nullopt;
  BestLine line{step->pegs, {}};
  while (step->jump.direction != 0) {
    const SolverJump jump = step->jump;
    line.jumps.push_back(jump);
    p = g.AfterJump(p, g.bit[jump.row][jump.column], jump.direction);
    step = Search(g, p, budget);
    if (!step) return std::nullopt;
  }
  return line;
}

// The proof by peg count: every position reachable from the start, level by level, each level
// one peg fewer than the one before; the last level that is not empty holds the best finish.
// Each level is split into parts by a hash of its positions, and each thread has its own parts: in
// one step every thread makes the jumps from the positions of its parts and sends each new
// position to the part it belongs to, and in the next each keeps what its parts were sent, a
// position reached twice once.

// One multiplication mixes a position enough for the proof: the top bits of the result choose its
// slot in a table, the middle ones its part of a level.
std::uint64_t ProofHash(Position p) { return p * 0x9E3779B97F4A7C15ULL; }

// The positions of one level that a part has been sent, each kept once: an open-addressed table
// whose slots hold a position with the level's tag in the top byte, where no hole is, so that the
// next level uses the table again without clearing it.
class alignas(64) PartTable {
 public:
  // Starts a level with a tag of its own (below 256, not 0), with room for n positions.
  void Start(Position tag, std::size_t n) {
    tag_ = tag << 56;
    count_ = 0;
    if (slots_.size() < 2 * n) slots_.assign(std::bit_ceil(2 * n), 0);
    shift_ = 64 - std::countr_zero(slots_.size());
  }

  // Whether p is new to the level.
  bool Insert(Position p) {
    const Position tagged = p | tag_;
    std::size_t i = ProofHash(p) >> shift_;
    for (; (slots_[i] & kTagMask) == tag_; i = (i + 1) & (slots_.size() - 1)) {
      if (slots_[i] == tagged) return false;
    }
    slots_[i] = tagged;
    if (2 * ++count_ > slots_.size()) Grow();
    return true;
  }

 private:
  static constexpr Position kTagMask = Position{0xFF} << 56;

  void Grow() {
    std::vector<Position> old(2 * slots_.size());
    old.swap(slots_);
    --shift_;
    for (const Position tagged : old) {
      if ((tagged & kTagMask) != tag_) continue;
      std::size_t i = ProofHash(tagged & ~kTagMask) >> shift_;
      while (slots_[i] != 0) i = (i + 1) & (slots_.size() - 1);
      slots_[i] = tagged;
    }
  }

  std::vector<Position> slots_ = std::vector<Position>(16);
  Position tag_ = 0;
  int shift_ = 60;
  std::size_t count_ = 0;
};

// The proof gives up past this many positions (8 bytes each), or a level of more of them than
// the second (whose jumps, sent on, take several times as much), and the search goes on alone.
// The boards it is for reach at most a few million positions, some 315,000 in a level (the
// hardest found). Boards whose levels grow past that have many lines, and the search tends to
// find one first: the proof gives up on them soon, so as to slow the search beside it less.
constexpr std::size_t kMostPositionsProved = std::size_t{1} << 22;
constexpr std::size_t kMostPositionsInALevel = std::size_t{1} << 19;

// Each thread's share of a level is split into parts small enough for the cache.
constexpr std::size_t kPartsPerThread = 32;

struct Proof {
  Proof(const Geometry& g, Position start, std::size_t threads, const std::atomic<bool>& stop)
      : g(g), threads(threads), stop(stop), parts(threads * kPartsPerThread),
        levels(static_cast<std::size_t>(std::popcount(start)) + 1,
               std::vector<std::vector<Position>>(parts)),
        tables(parts), sent(threads, std::vector<std::vector<Position>>(parts)) {
    levels[0][PartOf(start)].push_back(start);
  }

  const Geometry& g;
  std::size_t threads;
  const std::atomic<bool>& stop;
  std::size_t parts;  // thread t has the parts t, t + threads, ...
  std::vector<std::vector<std::vector<Position>>> levels;  // levels[k][part]: k jumps on
  std::vector<PartTable> tables;
  std::vector<std::vector<std::vector<Position>>> sent;  // sent[thread][part]
  bool stopped = false;  // read at each step's end, the same for every thread
  std::size_t last = 0;  // the deepest level, and how many positions there are in all, once the
  std::size_t reachable = 0;  // proof is complete

  std::size_t PartOf(Position p) const { return (ProofHash(p) >> 24 & 0xFFFFFF) * parts >> 24; }

  // What thread t does: the steps of every level until the last, or until the proof gives up.
  template <typename Sync>
  void Run(std::size_t t, Sync& sync) {
    std::size_t positions = 1;
    for (std::size_t k = 0;; ++k) {
      for (auto& out : sent[t]) out.clear();
      std::size_t made = 0;
      for (std::size_t part = t; part < parts; part += threads) {
        for (const Position p : levels[k][part]) {
          if (++made % 4096 == 0 && stop.load(std::memory_order_relaxed)) break;
          const std::array<Position, 7> movers = g.Movers(p);
          for (int d = 1; d <= 6; ++d) {
            for (Position m = movers[d]; m; m &= m - 1) {
              const Position child = g.AfterJump(p, std::countr_zero(m), d);
              sent[t][PartOf(child)].push_back(child);
            }
          }
        }
      }
      sync();
      for (std::size_t part = t; part < parts && !stop.load(std::memory_order_relaxed);
           part += threads) {
        std::size_t incoming = 0;
        for (std::size_t from = 0; from < threads; ++from) incoming += sent[from][part].size();
        tables[part].Start(k + 2, incoming / 4 + 1);
        for (std::size_t from = 0; from < threads; ++from) {
          for (const Position child : sent[from][part]) {
            if (tables[part].Insert(child)) levels[k + 1][part].push_back(child);
          }
        }
      }
      sync();
      std::size_t reached = 0;
      for (const auto& part : levels[k + 1]) reached += part.size();
      positions += reached;
      if (stopped || positions > kMostPositionsProved || reached > kMostPositionsInALevel) return;
      if (reached == 0) {
        if (t == 0) {
          last = k;
          reachable = positions;
        }
        return;
      }
    }
  }

  // A line from the start to the least of the last level's positions, taking at each level up
  // the least position a jump leads from: the same line whatever the number of threads.
  BestLine Line() const {
    Position end = ~Position{0};
    for (const auto& part : levels[last]) {
      for (const Position p : part) end = std::min(end, p);
    }
    BestLine line{static_cast<std::uint8_t>(std::popcount(end)), std::vector<SolverJump>(last)};
    for (std::size_t k = last; k > 0; --k) {
      // The jumps that end in `end`: from an empty hole over an empty hole to a peg, backwards.
      const Position empty = ~end & g.holes;
      Position before = ~Position{0};
      for (int d = 1; d <= 6; ++d) {
        const Position starts =
            empty & Geometry::Ahead(empty, g.shift[d]) & Geometry::Ahead(end, 2 * g.shift[d]);
        for (Position m = starts; m; m &= m - 1) {
          const int b = std::countr_zero(m);
          const Position p = g.AfterJump(end, b, d);
          if (p >= before) continue;
          const auto& part = levels[k - 1][PartOf(p)];
          if (std::find(part.begin(), part.end(), p) == part.end()) continue;
          before = p;
          line.jumps[k - 1] = g.hole[b];
          line.jumps[k - 1].direction = static_cast<std::uint8_t>(d);
        }
      }
      end = before;
    }
    return line;
  }
};

// The best line by the proof on the given number of threads, the calling one among them, and how
// many positions it visited; nothing when it is stopped or gives up.
struct Proved {
  BestLine line;
  std::size_t reachable;
};

// Where the threads of the proof meet at the end of each step: the last to arrive reads whether
// the proof is stopped, for all of them, before any goes on. A mutex and a condition variable,
// as std::barrier was seen to hang in the Windows build (mingw-w64's g++ 12, whose wait has no
// futex beneath it).
class Steps {
 public:
  explicit Steps(std::size_t threads) : threads_(threads) {}

  template <typename AtEnd>
  void Meet(AtEnd atEnd) {
    std::unique_lock lock(mutex_);
    const std::size_t step = step_;
    if (++arrived_ < threads_) {
      met_.wait(lock, [&] { return step_ != step; });
      return;
    }
    atEnd();
    arrived_ = 0;
    ++step_;
    met_.notify_all();
  }

 private:
  std::size_t threads_;
  std::size_t arrived_ = 0;
  std::size_t step_ = 0;
  std::mutex mutex_;
  std::condition_variable met_;
};

std::optional<Proved> LineByProof(const Geometry& g, Position start, std::size_t threads,
                                  const std::atomic<bool>& stop) {
  Proof proof(g, start, threads, stop);
  Steps steps(threads);
  auto sync = [&] { steps.Meet([&] { proof.stopped = stop.load(); }); };
  std::vector<std::thread> helpers;
  for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back([&, t] { proof.Run(t, sync); });
  proof.Run(0, sync);
  for (std::thread& helper : helpers) helper.join();
  if (proof.reachable == 0) return std::nullopt;
  return Proved{proof.Line(), proof.reachable};
}

// The search gives its line when it finishes within this many positions, which it does on most
// boards within a few milliseconds; past it the proof's line is taken.
constexpr long kSearchBudget = 300000;

// Whether the search cannot finish within its budget, by what the proof found: where the floor
// is out of reach, nothing ends the search early, and it opens every position two jumps or more
// from the start.
bool SearchCannotFinish(const Geometry& g, Position start, const Proved& proved) {
  std::size_t firstJumps = 0;
  for (const Position m : g.Movers(start)) firstJumps += static_cast<std::size_t>(std::popcount(m));
  return proved.line.pegs > g.Floor(start) &&
         proved.reachable > 1 + firstJumps + static_cast<std::size_t>(kSearchBudget);
}

}  // namespace

BestFinish FindBestFinish(const BoardCells& board) {
  static const std::atomic<bool> never = false;
  Budget unlimited{std::numeric_limits<long>::max(), never, {}};
  return *Search(Shape(), PositionOf(Shape(), board), unlimited);
}

int SearchThreads() {
  return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1U, 8U));
}

// Which line is given depends on what each side finds within its bound of positions, never on
// which finishes first, so the answer is the same on any number of threads: the search's line
// when it finishes within its budget, else the proof's, else (a board of more positions than the
// proof holds) the search's, which then goes on as if it had had no budget. With more than one
// thread the proof starts at once on the others; it is stopped when the search finishes in
// time, and it gives the search up when it shows that the search cannot. With one thread it runs
// when the search has spent its budget, and the search waits for it.
BestLine FindBestLine(const BoardCells& board, int threads) {
  const Geometry& g = Shape();
  const Position start = PositionOf(g, board);
  ForgetSolvedPositions();
  std::atomic<bool> stop = false, givenUp = false;
  std::optional<Proved> proved;
  std::thread prover;
  if (threads > 1) {
    prover = std::thread([&] {
      proved = LineByProof(g, start, static_cast<std::size_t>(threads - 1), stop);
      if (proved && SearchCannotFinish(g, start, *proved)) givenUp = true;
    });
  }
  Budget budget{kSearchBudget, givenUp, [&] {
                  if (prover.joinable()) {
                    prover.join();
                  } else {
                    proved = LineByProof(g, start, 1, stop);
                  }
                  return !proved;
                }};
  const std::optional<BestLine> line = LineBySearch(g, start, budget);
  stop = true;
  if (prover.joinable()) prover.join();
  return line ? *line : proved->line;
}

void ForgetSolvedPositions() {
  table.fill(0);
  answers.fill({});
}

// Test support for games: a line of play that leaves two pegs, and the keys that play jumps.
#pragma once

#include <string>
#include <vector>

struct Jump {
  int row, column, direction;
};

// The six direction keys the tests play with: w e d x z a, around S, for directions 1 to 6.
constexpr char kTestDirectionKeys[] = "wedxza";

// 34 legal jumps from the start position; after the last no jump is left and two pegs remain,
// the fewest possible on this board. Found offline by a depth-first search. Stored once, as the
// keys that play it with kTestDirectionKeys from the centre (tests/support/two-peg-game.keys),
// which the browser tests play in the page too.
const std::string& TwoPegGameKeys();
const std::vector<Jump>& TwoPegGame();

// The keys that play the jumps with kTestDirectionKeys, the cursor starting on the given hole: for
// each jump, the shortest walk of the cursor over holes to the jumping peg, Enter, and the
// direction.
std::string KeysForJumps(const std::vector<Jump>& jumps, int cursorRow = 4, int cursorColumn = 4);

// Sets DirectionKeys to kTestDirectionKeys.
void UseTestDirectionKeys();

// The hardest boards found for zelvara-solve, which the benchmarks time and the tests solve: 37
// characters each, 'o' a peg, row by row from the top as zelvara-solve reads them.
#pragma once

// Boards given to zelvara-solve whose colour counts allow a finish of one peg (see kBestFinish):
// the hardest of some 60,000 random boards, where one peg can be reached but the lines that
// reach it are few and the first jumps tried lead into parts of the tree that hold none.
inline const char* const kOnePegHardToFind[] = {
    "ooo.ooo.oo.oo.oo.oooooooooooo....o.oo",
    "ooooo.oooo....oo.o.oooo...o.ooo.o....",
    "oooooooooooooooooooo.oo.ooooooooooo..",
    "ooooooooooooooooooo.ooooooooo..oooooo",
    ".oo...ooo.ooo.o..o.o.oooooo.oo...oooo",
    "...o....oo.ooooooo.ooooo.ooooo..ooo.o",
    "ooooooooooooo.o.o..oooo.ooo.oo.oooooo",
    "oo.oooo.ooo.ooo...ooooo.o.o.o..o.o.oo",
    "oooooooo.ooooooo.oo..oo.ooooooooo.ooo",
    ".o.oo.ooooooo.oo.o.ooo.oo..oo...o..o.",
    "oo.o.oo.o.ooo.o..o.o.oooo.ooo.oooo...",
    "ooo.o..ooo.o.o...o.o.o..ooo....o.ooo.",
    "oooooo...ooo.oo.o...o..oooo.....ooooo",
    "oooooo..o.o.oooo......o..oo.oo....oo.",
    // The first met of the kind.
    "..ooo.oo..ooo..o.ooo.o.o.oooooo.o.ooo",
    // The hardest for the search as it is, of 36,000 more random boards.
    "ooo.o.oo.oo......o..oooo.o.oo...o.o.o",
    "......o.oo.ooooooo.o.oo...o.o....oooo",
    "oooooo..oooo.oo...oo.o.o...o.o..oooo.",
    "oooo....o.o.o.oo.o....ooo.o.oooo...oo",
    "o.o.oo.....o.o.o....o..ooooo..o.ooo.o",
};

// Boards of the same kind where one peg cannot be reached after all, the hardest of those
// boards: two is the best finish, and nothing short of searching every line of play shows it.
inline const char* const kOnePegOutOfReach[] = {
    "ooo....oo.o...o.o..o..ooooooo...oo.o.",
    "....o.o.oo...oo....oooo.oo.ooo..ooo..",
    ".o.o.o..ooo.oooo...o.o.o.ooo..o.oo...",
    ".oo.o.o.oo.o.ooo......oo.o.oo.oo..o.o",
    "oo.oo.....oooooooo..o....o.oo....oo.o",
    "ooo.o....o.o.o.ooooo.o.o...o.oo.o.o.o",
    "....o.o.ooo.oo...o.ooooo.o..o.o......",
    "oo.o.oo..o.....o.....oo.o.oooooooo...",
};

// Boards of the same kind found by sampling two million random boards and climbing from the
// hardest of them, where the search opens up to three million positions: out of reach, found by
// few lines, and a best finish of three.
inline const char* const kHardestFound[] = {
    "ooooooo.oo.oo..o...o.oo...oo..o.ooooo",
    "ooo...o..ooo.o......ooooooooo..oo.ooo",
    "o..oo..ooooo..o....oooo.oo.oo.o.oooo.",
    "ooooo.o..ooooo.o.o.o..oooooo..o...ooo",
    ".ooo....o.o.o.o....o..ooo.ooo.ooooooo",
    "o.o.o..ooo.o....o..o.oo.ooooo.o.o.oo.",
    "ooo...o..ooo.o...o...o.o.oo..ooo..ooo",
    "o..o..o.o.o..ooo..oo.ooooo.oo..oo.ooo",
    "ooooo....o...o.o.ooo.oo.oo....oo.oooo",
    "ooooooo.o.o.o.ooo.....o.o...o..o.oooo",
    ".o.o.....oo...oo.o.oo.o.ooooo.oo.oooo",
    ".oo.o.o.oo.oo..o.ooo.....oooo.o.o.o.o",
    "...oooo.o...o.oo.oo.oo.o.oooo...o.o.o",
    ".ooo...o..ooo.oo....ooo...ooo..oooooo",
    "oooo..o..o....oo...o.o..oo.oo..oooooo",
    "ooooo.o.ooo...o.......oo.o.oo.o.o.ooo",
    "oo.o....o.o....oo.o...o.ooooo...ooooo",
    "oooo.o..o.o...oo....ooooo..oo...o.ooo",
    "ooooooo.ooooo..o...o.oo....o..o.ooooo",
    "ooo.o.o..o..oo.o...o..o..oooooo.o.ooo",
    "o.o.o..ooo.o....oo.o.oo.o.ooo.o.o.oo.",
    "o.o.o...oo..o...ooooooooo...o...oo.oo",
};

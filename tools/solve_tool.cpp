// zelvara-solve: the fewest pegs a position can be brought down to, and a line of jumps that gets
// there, from the start or from a position given on the command line.
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "game/board.h"
#include "game/solver.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: zelvara-solve [POSITION]\n"
    "\n"
    "Prints the fewest pegs the position can end with and one line of jumps that ends so.\n"
    "Without POSITION it solves the start: every hole but the centre holds a peg.\n"
    "\n"
    "POSITION is 37 characters, one per hole, row by row from the top and each row from the\n"
    "left (4, 5, 6, 7, 6, 5 and 4 holes): 'o' a peg, '.' an empty hole.\n"
    "A jump is written as its start and landing holes, as in b2-d4: the rows are a to g from\n"
    "the top, the holes of a row are numbered from 1 at its left.\n"
    "\n"
    "  --help, -h   shows this help\n"
    "  --version    shows the version\n"
    "\n"
    "Example:\n"
    "  zelvara-solve oooooooooooooooooo.oooooooooooooooooo\n"
    "\n"
    "Exit status: 0 solved, 1 the answer could not be written, 2 a wrong position or wrong usage.\n";

int UsageError(std::string_view message) {
  std::cerr << "zelvara-solve: " << message << "\nTry 'zelvara-solve --help'.\n";
  return 2;
}

// The characters of a command-line argument, each as its bytes: a terminal passes UTF-8, so a
// letter such as "é" is one character of two bytes (a byte from 0x80 to 0xBF goes on the one
// before it).
std::vector<std::string> Characters(std::string_view text) {
  std::vector<std::string> characters;
  for (const char byte : text) {
    const bool continues = (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
    if (continues && !characters.empty()) {
      characters.back() += byte;
    } else {
      characters.emplace_back(1, byte);
    }
  }
  return characters;
}

// Fills the board from the 37 characters, or says what is wrong with them.
std::string ReadPosition(std::string_view text, BoardCells& board) {
  const std::vector<std::string> characters = Characters(text);
  if (characters.size() != 37) {
    return "a position is 37 characters of 'o' and '.', not " + std::to_string(characters.size());
  }
  for (auto& row : board) row.fill(false);
  std::size_t i = 0;
  for (int r = 1; r <= 7; ++r) {
    for (int c = 1; c <= RowLength[r]; ++c, ++i) {
      if (characters[i] != "o" && characters[i] != ".") {
        return "character " + std::to_string(i + 1) + " of the position is '" + characters[i] +
               "', not 'o' (a peg) or '.' (an empty hole)";
      }
      board[r][c] = characters[i] == "o";
    }
  }
  return {};
}

std::string HoleName(std::uint8_t row, std::uint8_t column) {
  std::string name(1, static_cast<char>('a' + row - 1));
  name += static_cast<char>('0' + column);
  return name;
}

}  // namespace

int main(int argc, char** argv) {
  // A position holds no '-', so an argument that starts with one is an option: --help and
  // --version, wherever they stand.
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help" || argument == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (argument == "--version") {
      std::cout << "zelvara-solve " ZELVARA_VERSION "\n";
      return 0;
    }
  }
  for (int i = 1; i < argc; ++i) {
    if (argv[i][0] == '-') return UsageError("unknown option '" + std::string(argv[i]) + "'");
  }
  if (argc > 2) return UsageError("too many arguments");
  BoardCells board;
  InitBoard(board);
  if (argc == 2) {
    const std::string fault = ReadPosition(argv[1], board);
    if (!fault.empty()) return UsageError(fault);
  }
  const BestLine best = FindBestLine(board, SearchThreads());
  std::cout << "best finish: " << int{best.pegs} << (best.pegs == 1 ? " peg\n" : " pegs\n");
  std::string line;
  for (const SolverJump& jump : best.jumps) {
    std::uint8_t row = jump.row, column = jump.column;
    StepToLanding(row, column, jump.direction);
    if (!line.empty()) line += ' ';
    line += HoleName(jump.row, jump.column) + '-' + HoleName(row, column);
  }
  std::cout << (line.empty() ? "no jump is left" : line) << '\n' << std::flush;
  // An answer that did not reach its reader (a full disk, a closed pipe) is no answer.
  if (!std::cout) {
    std::cerr << "zelvara-solve: cannot write the answer\n";
    return 1;
  }
  return 0;
}

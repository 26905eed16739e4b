// zelvara-hiscore: scrambles and unscrambles the game's hiscore file, for reading or editing it.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "hiscore/hiscore.h"
#include "platform/cp850.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: zelvara-hiscore decode [INPUT [OUTPUT]]\n"
    "       zelvara-hiscore encode [INPUT [OUTPUT]]\n"
    "\n"
    "Reads and writes Zelvara's hiscore file \"hiscore.dat\", which the game keeps scrambled.\n"
    "\n"
    "  decode   unscrambles INPUT: the plain table, the header line \"Zelvara 0.1 Hiscore\n"
    "           table!\" and then three lines for each entry (name, pegs left, seconds)\n"
    "  encode   scrambles the plain table in INPUT into the form the game reads\n"
    "\n"
    "INPUT and OUTPUT default to standard input and standard output; \"-\" names either.\n"
    "Bytes pass unchanged apart from the scrambling, so the lines of a plain table must end\n"
    "with CR LF as the game writes them, and at most ten entries are kept by the game.\n"
    "Names are in the DOS code page 850; decode shows them in UTF-8 when it prints to a\n"
    "terminal that uses UTF-8, and writes the bytes as they are to a file or a pipe.\n"
    "The two commands are the same transform, which undoes itself.\n"
    "\n"
    "Examples:\n"
    "  zelvara-hiscore decode hiscore.dat\n"
    "  zelvara-hiscore decode hiscore.dat table.txt\n"
    "  zelvara-hiscore encode table.txt hiscore.dat\n"
    "\n"
    "Exit status: 0 done, 1 a file could not be read or written, 2 wrong usage.\n";

int UsageError(std::string_view message) {
  std::cerr << "zelvara-hiscore: " << message << "\nTry 'zelvara-hiscore --help'.\n";
  return 2;
}

// A read that fails midway (a folder opens, then cannot be read) throws from inside the stream.
bool ReadInput(const std::string& name, std::string& bytes) try {
  if (name == "-") {
    bytes.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    // Standard input goes through the C library, which keeps a read error to itself.
    return !std::cin.bad() && !std::ferror(stdin);
  }
  std::ifstream in(name, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
} catch (const std::ios_base::failure&) {
  return false;
}

bool WriteOutput(const std::string& name, const std::string& bytes) {
  if (name == "-") {
    std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::cout.flush();
    return static_cast<bool>(std::cout);
  }
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    std::cout << kUsage;
    return 0;
  }
  if (argc < 2) return UsageError("a command is needed: decode or encode");
  const std::string_view command = argv[1];
  if (command != "decode" && command != "encode") {
    return UsageError("unknown command '" + std::string(command) + "'");
  }
  if (argc > 4) return UsageError("too many arguments");
  const std::string input = argc > 2 ? argv[2] : "-";
  const std::string output = argc > 3 ? argv[3] : "-";

  std::string bytes;
  if (!ReadInput(input, bytes)) {
    std::perror(("zelvara-hiscore: cannot read " + input).c_str());
    return 1;
  }
  ScrambleHiscoreFile(bytes);
  // A person reading the table on a UTF-8 terminal sees the names' letters; a file or a pipe
  // gets the game's own bytes, which encode takes back.
  if (command == "decode" && output == "-" && StandardOutputIsUtf8Terminal()) {
    bytes = Utf8FromCp850(bytes);
  }
  if (!WriteOutput(output, bytes)) {
    std::perror(("zelvara-hiscore: cannot write " + output).c_str());
    return 1;
  }
  return 0;
}

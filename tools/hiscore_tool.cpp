// zelvara-hiscore: scrambles and unscrambles the game's hiscore file, for reading or editing it.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "dos/cp850.h"
#include "dos/dosfile.h"
#include "dos/system.h"
#include "hiscore/hiscore.h"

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
    "Names are in the DOS code page 850; decode shows them in UTF-8 when it prints to a\n"
    "terminal that uses UTF-8, and writes the bytes as they are to a file or a pipe.\n"
    "Encode takes the table as decode writes it or as a text editor saves it: lines that\n"
    "end with LF get CR LF, and UTF-8 text becomes code page 850; a character that code\n"
    "page 850 lacks, or a Ctrl+Z, is refused. Into a file, encode replaces it as the game\n"
    "does: through zelvara.tmp and a rename beside it, under the game folder's lock\n"
    "zelvara.lck, so a game playing there at the same moment loses nothing. The game\n"
    "keeps at most ten entries. No input may be longer than 1 MiB.\n"
    "\n"
    "Examples:\n"
    "  zelvara-hiscore decode hiscore.dat\n"
    "  zelvara-hiscore decode hiscore.dat table.txt\n"
    "  zelvara-hiscore encode table.txt hiscore.dat\n"
    "\n"
    "Exit status: 0 done, 1 a file could not be read or written or its text not encoded,\n"
    "2 wrong usage.\n";

int UsageError(std::string_view message) {
  std::cerr << "zelvara-hiscore: " << message << "\nTry 'zelvara-hiscore --help'.\n";
  return 2;
}

// No hiscore file comes near this; an input past it (a link to an endless device) is refused
// instead of filling the memory.
constexpr std::size_t kMaxInputSize = std::size_t{1} << 20;

// The bytes of the input, at most the bound and one more; nothing when it cannot be read. A read
// that fails midway (a folder opens, then cannot be read) throws from inside the stream.
std::optional<std::string> ReadInput(const std::string& name) try {
  std::ifstream file;
  if (name != "-") {
    file.open(name, std::ios::binary);
    if (!file) return std::nullopt;
  }
  std::istream& in = name == "-" ? std::cin : file;
  std::string bytes(kMaxInputSize + 1, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  // Standard input goes through the C library, which keeps a read error to itself.
  if (in.bad() || (name == "-" && std::ferror(stdin))) return std::nullopt;
  return bytes;
} catch (const std::ios_base::failure&) {
  return std::nullopt;
}

bool IsUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = Utf8CharacterLength(text, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

// The plain table as the game reads it: CR LF line ends and CP850 bytes. Text that is UTF-8 (as
// an editor saves it) is taken as such, any other as CP850 already (as decode writes it to a
// file). Sets `refused` to a message when the text holds what the table cannot: a character
// CP850 lacks, or a Ctrl+Z, which would end the table where it stands.
std::string GameText(std::string_view text, std::string& refused) {
  const bool utf8 = IsUtf8(text);
  std::string plain;
  int line = 1;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '\n') {
      if (plain.empty() || plain.back() != '\r') plain += '\r';
      plain += c;
      ++line;
    } else if (c == static_cast<char>(kEndOfText)) {
      refused = "line " + std::to_string(line) + ": a Ctrl+Z would end the table there";
      return {};
    } else if (utf8 && static_cast<unsigned char>(c) >= 0x80) {
      const std::string_view character = text.substr(at, Utf8CharacterLength(text, at));
      const std::string converted = Cp850FromUtf8(character);
      if (converted.empty()) {
        refused = "line " + std::to_string(line) + ": \"" + std::string(character) +
                  "\" is not in the DOS code page 850 that the game reads";
        return {};
      }
      plain += converted;
      at += character.size() - 1;
    } else {
      plain += c;
    }
  }
  return plain;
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

// Replaces the file as the game replaces its table: in its folder, which is the game folder when
// it is a game's table, through the temporary file and a rename, under the folder lock. A failure
// ends with the game's own run-time error message, which the caller follows with its own.
bool ReplaceTable(const std::string& name, const std::string& bytes) {
  const std::filesystem::path path(name);
  std::error_code failed;
  if (path.has_parent_path()) std::filesystem::current_path(path.parent_path(), failed);
  if (failed) return false;
  const std::string file = path.filename().string();
  try {
    FolderLock lock;
    TextFile temporary;
    Assign(temporary, "zelvara.tmp");
    RewriteReplacement(temporary, file);
    Write(temporary, bytes);
    Close(temporary);
    ReplaceFile(temporary, file);
  } catch (const ProgramExit&) {
    return false;
  }
  return true;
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

  std::optional<std::string> bytes = ReadInput(input);
  if (!bytes) {
    std::perror(("zelvara-hiscore: cannot read " + input).c_str());
    return 1;
  }
  if (bytes->size() > kMaxInputSize) {
    std::cerr << "zelvara-hiscore: " << input << " is longer than 1 MiB, which no hiscore file is\n";
    return 1;
  }
  if (command == "encode") {
    std::string refused;
    *bytes = GameText(*bytes, refused);
    if (!refused.empty()) {
      std::cerr << "zelvara-hiscore: cannot encode " << input << ", " << refused << "\n";
      return 1;
    }
  }
  ScrambleHiscoreFile(*bytes);
  // A person reading the table on a UTF-8 terminal sees the names' letters; a file or a pipe
  // gets the game's own bytes, which encode takes back.
  if (command == "decode" && output == "-" && StandardOutputIsUtf8Terminal()) {
    *bytes = Utf8FromCp850(*bytes);
  }
  const bool written = command == "encode" && output != "-" ? ReplaceTable(output, *bytes)
                                                            : WriteOutput(output, *bytes);
  if (!written) {
    std::perror(("zelvara-hiscore: cannot write " + output).c_str());
    return 1;
  }
  return 0;
}

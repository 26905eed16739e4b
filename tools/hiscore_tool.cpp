// zelvara-hiscore: scrambles and unscrambles the game's hiscore file, for reading or editing it.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dos/cp850.h"
#include "dos/dosfile.h"
#include "dos/dosname.h"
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
    "  --help, -h   shows this help\n"
    "  --version    shows the version\n"
    "  --           ends the options, so that a file name may start with '-'\n"
    "\n"
    "INPUT and OUTPUT default to standard input and standard output; \"-\" names either.\n"
    "The game keeps the names in the DOS code page 850. Decode writes them in UTF-8 into\n"
    "OUTPUT and to a terminal that uses UTF-8, and the game's bytes into a pipe or another\n"
    "terminal; encode takes the table back as decode writes it or as a text editor saves it:\n"
    "lines that end with LF get CR LF, and UTF-8 text becomes code page 850. Encode refuses\n"
    "a character that code page 850 lacks, a Ctrl+Z, pegs or seconds that are no whole\n"
    "number, and a file of two encodings, with the number of the line. A file OUTPUT is\n"
    "the path as it stands, and is replaced as the game replaces its files: through\n"
    "zelvara.tmp and a rename beside it, under the lock zelvara.lck of its folder, so a\n"
    "game playing there at the same moment loses nothing; INPUT itself, zelvara.tmp\n"
    "and zelvara.lck are refused as OUTPUT. The game keeps at most ten entries. No input\n"
    "may be longer than 1 MiB.\n"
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

// The line (from 1) that the byte at `at` stands in.
int LineOf(std::string_view text, std::size_t at) {
  int line = 1;
  for (std::size_t i = 0; i < at; ++i) line += text[i] == '\n';
  return line;
}

// Whether the text is UTF-8: every byte above 127 in a well-formed UTF-8 character. A text with
// both such characters and bytes that are none mixes two encodings (a CP850 table edited in a
// UTF-8 editor): `refused` then says where each stands.
bool IsUtf8(std::string_view text, std::string& refused) {
  std::optional<std::size_t> firstUtf8, firstOther;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = Utf8CharacterLength(text, at);
    if (length > 1 && !firstUtf8) firstUtf8 = at;
    if (length == 0 && !firstOther) firstOther = at;
    at += length == 0 ? 1 : length;
  }
  if (firstUtf8 && firstOther) {
    refused = "line " + std::to_string(LineOf(text, *firstUtf8)) + " is in UTF-8 and line " +
              std::to_string(LineOf(text, *firstOther)) +
              " in another encoding; save the file in one of them";
  }
  return !firstOther;
}

// Whether a line of the plain table is a whole number as the game writes one: digits, a minus
// sign before them at most, within 32 bits.
bool IsWholeNumber(std::string_view line) {
  if (!line.empty() && line.front() == '-') line.remove_prefix(1);
  if (line.empty() || line.size() > 10) return false;
  for (char c : line) {
    if (c < '0' || c > '9') return false;
  }
  return std::stoll(std::string(line)) <= 2147483647LL;
}

// Pegs and seconds, lines 3k and 3k + 1 of the table, must be numbers, or the game stops on the
// table with "Runtime error 106".
std::string NumberRefused(std::string_view plain) {
  int line = 1;
  for (std::size_t at = 0; at < plain.size(); ++line) {
    std::size_t end = plain.find("\r\n", at);
    if (end == std::string_view::npos) end = plain.size();
    const std::string_view text = plain.substr(at, end - at);
    if (line >= 3 && line % 3 != 2 && !IsWholeNumber(text)) {
      return "line " + std::to_string(line) + ": \"" + std::string(text) + "\" is not a whole number (the " +
             (line % 3 == 0 ? "pegs left" : "seconds") + " of an entry)";
    }
    at = end + 2;
  }
  return {};
}

// The plain table as the game reads it: CR LF line ends and CP850 bytes. Text that is UTF-8 (as
// decode writes it, or an editor saves it) is turned into CP850, any other taken as CP850
// already. Sets `refused` to a message when the text holds what the table cannot: a character
// CP850 lacks, a Ctrl+Z, which would end the table where it stands, two encodings, or pegs or
// seconds that are no number.
std::string GameText(std::string_view text, std::string& refused) {
  const bool utf8 = IsUtf8(text, refused);
  if (!refused.empty()) return {};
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
  refused = NumberRefused(plain);
  return plain;
}

bool WriteStandardOutput(const std::string& bytes) {
  std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  std::cout.flush();
  return static_cast<bool>(std::cout);
}

// The file names that the replacement itself uses in the folder, which no output may take.
bool IsReplacementName(const std::string& name) {
  const auto upper = [](std::string_view text) {
    std::string result;
    for (char c : text) result += UpperAscii(c);
    return result;
  };
  return upper(name) == upper(kTemporaryFile) || upper(name) == upper(kFolderLockFile);
}

// Replaces the file at the path as the game replaces its table: in its folder, which is the game
// folder when it is a game's table, through the temporary file and a rename, under the folder
// lock. A failure ends with the game's own run-time error message, which the caller follows with
// its own.
bool ReplaceOutput(const std::string& name, const std::string& bytes) {
  const std::filesystem::path path(name);
  std::error_code failed;
  if (path.has_parent_path()) std::filesystem::current_path(path.parent_path(), failed);
  if (failed) return false;
  try {
    ReplaceHostFile(path.filename().string(), bytes);
  } catch (const ProgramExit&) {
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> operands;
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (options && (argument == "--help" || argument == "-h")) {
      std::cout << kUsage;
      return 0;
    }
    if (options && argument == "--version") {
      std::cout << "zelvara-hiscore " ZELVARA_VERSION "\n";
      return 0;
    }
    if (options && argument == "--") {
      options = false;
    } else if (options && argument.size() > 1 && argument.front() == '-') {
      return UsageError("unknown option '" + argument + "'");
    } else {
      operands.push_back(argument);
    }
  }
  if (operands.empty()) return UsageError("a command is needed: decode or encode");
  const std::string command = operands.front();
  if (command != "decode" && command != "encode") {
    return UsageError("unknown command '" + command + "'");
  }
  if (operands.size() > 3) return UsageError("too many arguments");
  const std::string input = operands.size() > 1 ? operands[1] : "-";
  const std::string output = operands.size() > 2 ? operands[2] : "-";
  if (output != "-") {
    std::error_code failed;
    if (IsReplacementName(std::filesystem::path(output).filename().string())) {
      std::cerr << "zelvara-hiscore: " << output
                << " is a name that the replacement of a file uses; choose another output\n";
      return 1;
    }
    if (input != "-" && std::filesystem::equivalent(input, output, failed)) {
      std::cerr << "zelvara-hiscore: " << input << " and " << output
                << " are one file; write the output elsewhere\n";
      return 1;
    }
  }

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
  // A file gets the names in UTF-8, which encode takes back letter for letter, and so does a
  // terminal that shows UTF-8; a pipe or another terminal gets the game's own bytes.
  if (command == "decode" && (output != "-" || StandardOutputIsUtf8Terminal())) {
    *bytes = Utf8FromCp850(*bytes);
  }
  const bool written = output == "-" ? WriteStandardOutput(*bytes) : ReplaceOutput(output, *bytes);
  if (!written) {
    std::perror(("zelvara-hiscore: cannot write " + output).c_str());
    return 1;
  }
  return 0;
}

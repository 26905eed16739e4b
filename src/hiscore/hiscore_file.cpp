// The hiscore file "hiscore.dat": its scrambling, its reading and replacement, and its creation.
#include <string_view>
#include <utility>

#include "dos/dosdir.h"
#include "dos/dosfile.h"
#include "dos/system.h"
#include "hiscore/hiscore.h"

namespace {

// The key every hiscore file is scrambled with. Stored files depend on it: changing it turns
// every existing "hiscore.dat" into garbage, which the next game then most likely stops on with
// error 106.
constexpr std::string_view kScrambleKeyText =
    "Peg by peg, hole by hole, the slow turtle guards its score.";
static_assert(kScrambleKeyText.size() == 59);

constexpr std::array<std::uint8_t, 60> KeyWithItsLength(std::string_view text) {
  std::array<std::uint8_t, 60> key{};
  key[0] = static_cast<std::uint8_t>(text.size());
  for (std::size_t k = 0; k < text.size(); ++k) key[k + 1] = static_cast<std::uint8_t>(text[k]);
  return key;
}

constexpr std::string_view kHiscoreHeader = "Zelvara 0.1 Hiscore table!";

}  // namespace

constinit const std::array<std::uint8_t, 60> ScrambleKey = KeyWithItsLength(kScrambleKeyText);

// The scrambling: byte number i of the file, counted from 1 over the whole file (header and line
// ends included), is XORed with key element number (59 mod i), where element 0 is the key's
// length 59 and elements 1 to 59 are its characters. So byte 1 and byte 59 are XORed with 59
// itself, bytes 2 to 58 with key characters 1 to 29 in a pattern that repeats and jumps (59 mod
// 2 is 1, 59 mod 3 is 2, ..., 59 mod 30 is 29, 59 mod 58 is 1), and every byte from number 60 on
// with the last key character; key characters 30 to 58 are never used. XOR undoes itself, so the
// same pass scrambles the plain text and unscrambles the scrambled bytes, and it cannot tell
// which of the two it was given. No byte has a special meaning: 26 and line ends are transformed
// like any other, and only the end of the content ends the pass.
void ScrambleHiscoreFile(std::string& bytes) {
  std::int32_t i = 0;
  for (char& b : bytes) {
    ++i;
    b = static_cast<char>(static_cast<std::uint8_t>(b) ^ ScrambleKey[59 % i]);
  }
}

// Any entry of that name counts, hidden and system files and folders too. A folder of that name
// therefore counts as a table, and reading it then ends the program with error 5. A folder that
// cannot be listed says nothing about the table, so the search's error ends the program: taken
// for no table, the table would be replaced by an empty one.
bool HiscoreFileExists() {
  SearchRec rec;
  FindFirst(std::string(kHiscoreFile), kAnyFile, rec);
  if (DosError != 0 && DosError != kNoMoreFiles) {
    RunError(static_cast<RunErrorNumber>(DosError), "look for", kHiscoreFile,
             "the folder cannot be listed: " + std::string(ErrorInWords(DosError)));
  }
  return DosError == 0;
}

// The table never lies plain on disk: it is unscrambled into memory here, and written back
// scrambled by WriteHiscoreFile, so that an interrupted run cannot leave a plain file that the
// next run would toggle into garbage.
std::string ReadHiscoreFile() {
  std::string bytes = ReadAllBytes(std::string(kHiscoreFile));
  ScrambleHiscoreFile(bytes);
  return bytes;
}

// The new content is written whole to the temporary file, flushed, and then renamed over
// "hiscore.dat" in one step: a crash at any moment leaves either the old table or the new one.
void WriteHiscoreFile(std::string plain) {
  ScrambleHiscoreFile(plain);
  ReplaceWholeFile(std::string(kHiscoreFile), plain);
}

void CheckHiscoreFileWritable() { CheckReplaceable(std::string(kHiscoreFile)); }

// Tested again under the folder lock: another game may have written its table in between, and an
// empty one must not replace it.
void CreateMissingHiscoreFile() {
  if (HiscoreFileExists()) return;
  FolderLock lock{std::string(kHiscoreFile)};
  if (!HiscoreFileExists()) CreateHiscoreFile();
}

// A new, empty table: the header line alone, 28 bytes scrambled. An existing table is replaced.
void CreateHiscoreFile() {
  std::string plain;
  TextFile f;
  AssignMemory(f, plain);
  Rewrite(f);
  WriteLn(f, kHiscoreHeader);
  Close(f);
  WriteHiscoreFile(std::move(plain));
}

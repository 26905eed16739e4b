// The hiscore table: the scrambled file, ranking and insertion.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct HiscoreEntry {
  std::string name;
  std::int32_t pegs;
  std::int32_t seconds;
};

// The key every hiscore file is scrambled with: element 0 is the key's length, 59; elements 1 to
// 59 its characters.
extern const std::array<std::uint8_t, 60> ScrambleKey;

// The hiscore file's name in the game folder.
inline constexpr std::string_view kHiscoreFile = "hiscore.dat";

// Whether the game folder holds the file; a folder that cannot be listed ends the program with
// its error.
bool HiscoreFileExists();
void CreateHiscoreFile();
// CreateHiscoreFile when there is no hiscore file, under the folder lock (FolderLock).
void CreateMissingHiscoreFile();

// The scrambling transform over the whole content of the hiscore file, in place: the same call
// scrambles the plain text and unscrambles the scrambled bytes.
void ScrambleHiscoreFile(std::string& bytes);
// "hiscore.dat" read whole and unscrambled: the plain table exists only in memory.
std::string ReadHiscoreFile();
// Scrambles the plain table and puts it in place of "hiscore.dat" in one step.
void WriteHiscoreFile(std::string plain);
// Ends the program as WriteHiscoreFile would when the table cannot be replaced (a read-only
// "hiscore.dat" or folder, a lock file that cannot be opened or stays held, a temporary name that
// cannot be cleared), but before anything is asked of the player, so that no name is typed in
// vain.
void CheckHiscoreFileWritable();

// The table holds at most this many entries, best first.
constexpr int kMaxHiscoreEntries = 10;

// One entry of the plain table: the name line, then the pegs and the seconds as whole numbers,
// each with the rest of its line; ends the program with error 106 when a number is not whole.
HiscoreEntry ReadHiscoreEntry(class TextFile& f);
// Whether a result earns a place in the plain table; ends the program with error 106 when a
// stored number is not a whole number.
bool Qualifies(std::uint8_t pegs, std::int32_t seconds, std::string& table);
// Rewrites the plain table with the new entry in its place, cut to the best ten.
void InsertEntry(std::string& table, const std::string& name, std::uint8_t pegs,
                 std::int32_t seconds);

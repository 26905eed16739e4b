// Ranking and insertion: offering a game's result to the hiscore table.
#include <utility>

#include "dos/dosfile.h"
#include "hiscore/hiscore.h"

namespace {

// Fewer pegs always come first, whatever the time; with equal pegs the shorter time. An equal
// result is not better, so among equal results the one stored earlier stays ahead.
bool IsBetter(std::uint8_t pegs, std::int32_t seconds, const HiscoreEntry& stored) {
  return pegs < stored.pegs || (pegs == stored.pegs && seconds < stored.seconds);
}

// Three lines; a stored entry comes out in plain decimal form, whatever its lines held.
void WriteEntry(TextFile& f, const HiscoreEntry& entry) {
  WriteLn(f, entry.name);
  Write(f, entry.pegs);
  WriteLn(f);
  Write(f, entry.seconds);
  WriteLn(f);
}

}  // namespace

HiscoreEntry ReadHiscoreEntry(TextFile& f) {
  HiscoreEntry entry;
  entry.name = ReadLn(f);
  entry.pegs = ReadInt(f);
  SkipLn(f);
  entry.seconds = ReadInt(f);
  SkipLn(f);
  return entry;
}

// The table is its first ten entries. A longer file is not written by the program; should one
// turn up, the entries after the tenth are not looked at here and are dropped by the next
// insertion (the table screen still shows them). So a result is never asked a name for and then
// dropped.
bool Qualifies(std::uint8_t pegs, std::int32_t seconds, std::string& table) {
  TextFile f;
  AssignMemory(f, table, "hiscore.dat");
  Reset(f);
  SkipLn(f);  // the header
  int count = 0;
  bool better = false;
  while (count < kMaxHiscoreEntries && !Eof(f)) {
    if (IsBetter(pegs, seconds, ReadHiscoreEntry(f))) better = true;
    ++count;
  }
  return better || count < kMaxHiscoreEntries;
}

void InsertEntry(std::string& table, const std::string& name, std::uint8_t pegs,
                 std::int32_t seconds) {
  const HiscoreEntry result{name, pegs, seconds};
  std::string rewritten;
  TextFile f, temporary;
  AssignMemory(f, table, "hiscore.dat");
  Reset(f);
  AssignMemory(temporary, rewritten);
  Rewrite(temporary);
  WriteLn(temporary, ReadLn(f));  // the header, copied unchanged
  int written = 0;
  bool inserted = false;
  while (!Eof(f) && written < kMaxHiscoreEntries) {
    const HiscoreEntry stored = ReadHiscoreEntry(f);
    if (!inserted && IsBetter(pegs, seconds, stored)) {
      WriteEntry(temporary, result);
      inserted = true;
      ++written;
    }
    if (written < kMaxHiscoreEntries) {
      WriteEntry(temporary, stored);
      ++written;
    }
  }
  if (!inserted && written < kMaxHiscoreEntries) WriteEntry(temporary, result);
  Close(f);
  Close(temporary);
  table = std::move(rewritten);
}

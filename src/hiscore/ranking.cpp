// Ranking and insertion: offering a game's result to the hiscore table.
#include <utility>

#include "hiscore/hiscore.h"
#include "platform/dosfile.h"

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
  AssignMemory(f, table);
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
  AssignMemory(f, table);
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

// Outside practice mode: the table is read into memory, the result tested, and when it earns a
// place the name asked and the table written back with the new entry; the table screen follows
// in either case. A result that earns no place leaves the file untouched on disk. In practice
// mode nothing is recorded: no file is created or read, and no screen is shown.
//
// Another game on the same folder may write the table while the name is typed, so the entry goes
// into the table as it is once the name is in: read again, inserted and replaced under the folder
// lock, which is never held while the player types. Should the other game's results have pushed
// this one out of the best ten by then, the insertion drops it as it drops any eleventh.
void RecordResult(std::uint8_t pegs, std::int32_t seconds, bool practiceMode) {
  if (practiceMode) return;
  CreateMissingHiscoreFile();
  std::string table = ReadHiscoreFile();
  if (Qualifies(pegs, seconds, table)) {
    // A locked table is refused before the player types a name that could not be stored.
    CheckHiscoreFileWritable();
    const std::string name = EnterName(practiceMode);
    FolderLock lock;
    table = ReadHiscoreFile();
    InsertEntry(table, name, pegs, seconds);
    WriteHiscoreFile(std::move(table));
  }
  ShowHiscores(practiceMode);
}

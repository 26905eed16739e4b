// Fuzzes the hiscore table on arbitrary plain text: the qualification test, the insertion, the
// table screen, and the whole course of recording a result. A table written by the insertion reads
// back cleanly, holds at most ten entries, and holds the new one.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <filesystem>

#include "dos/dosfile.h"
#include "fuzz_support.h"
#include "hiscore/hiscore.h"
#include "shell/hiscore_screen.h"
#include "shell/record.h"

namespace {

// The entries of a table written by the game: name, pegs and seconds lines, up to the end.
std::vector<HiscoreEntry> Entries(std::string& table) {
  std::vector<HiscoreEntry> entries;
  TextFile f;
  AssignMemory(f, table);
  Reset(f);
  SkipLn(f);
  while (!Eof(f)) entries.push_back(ReadHiscoreEntry(f));
  Close(f);
  return entries;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  UseMemoryHost();
  CopyRealFile(std::filesystem::path(ZELVARA_FONT_DIR) / "rowmans.jhf", "rowmans.jhf");
  SaveMemoryFolder();
  // The name entry gets an empty name, the table screen its one key.
  OpenTestScreen({.afterwards = kEnter});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  RestoreMemoryFolder();
  FuzzedDataProvider input(data, size);
  const std::uint8_t pegs = input.ConsumeIntegral<std::uint8_t>();
  const std::int32_t seconds = input.ConsumeIntegral<std::int32_t>();
  // A name as the name entry gives it: Enter ends it and character 26 is ignored.
  std::string name = input.ConsumeRandomLengthString(40);
  std::erase_if(name, [](char c) { return c == '\r' || c == '\x1a'; });
  const std::string plain = input.ConsumeRemainingBytesAsString();

  std::string table = plain;
  bool qualifies = false;
  if (!Survive([&] { qualifies = Qualifies(pegs, seconds, table); })) {
    Check(table == plain);
    if (qualifies) {
      Check(!Survive([&] { InsertEntry(table, name, pegs, seconds); }));
      std::vector<HiscoreEntry> entries;
      Check(!Survive([&] { entries = Entries(table); }));
      Check(!entries.empty() && entries.size() <= kMaxHiscoreEntries);
      bool found = false;
      for (const HiscoreEntry& e : entries) found |= e.pegs == pegs && e.seconds == seconds;
      Check(found);
    }
  }

  // The same table on disk, scrambled: a whole recording, which ends with the table screen; a
  // failure leaves the old table.
  std::string scrambled = plain;
  ScrambleHiscoreFile(scrambled);
  WriteFile("hiscore.dat", scrambled);
  const std::optional<int> exit = Survive([&] { RecordResult(pegs, seconds, false); });
  Check(!FileExists("zelvara.tmp"));
  const bool unchanged = ReadFile("hiscore.dat") == scrambled;
  if (exit) Check(unchanged);
  // The table screen shows whatever the table's lines hold and never stops, and only reads the
  // file. A result that earned no place has just shown this very table; one that earned a place
  // has shown the new table, which keeps the entries of a table of at most ten (their numbers
  // rewritten). Any other table is shown here.
  const bool tenAtMost = std::count(plain.begin(), plain.end(), '\r') <= 1 + 3 * kMaxHiscoreEntries;
  if (exit || (!unchanged && !tenAtMost)) {
    WriteFile("hiscore.dat", scrambled);
    Check(!Survive([] { ShowHiscores(false); }));
    Check(ReadFile("hiscore.dat") == scrambled);
  }
  return 0;
}

// Recording a game's result: the table read, the name asked, the entry inserted, the table shown.
#include "shell/record.h"

#include <string>

#include "dos/dosfile.h"
#include "hiscore/hiscore.h"
#include "shell/hiscore_screen.h"
#include "shell/name_entry.h"
#include "shell/page_screen.h"

// Outside practice mode: the table is read into memory, the result tested, and when it earns a
// place the name asked and the table written back with the new entry; the table screen follows
// in either case, showing the table as this game left it. A result that earns no place leaves
// the file untouched on disk. In practice mode nothing is recorded: no file is created or read,
// and no screen is shown.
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
    ShowPageScreen(PageScreen::kNameEntry, practiceMode);
    const std::string name = EnterName(practiceMode);
    FolderLock lock{std::string(kHiscoreFile)};
    table = ReadHiscoreFile();
    InsertEntry(table, name, pegs, seconds);
    WriteHiscoreFile(table);
  }
  // The result is in the table: leaving the page loses nothing any more.
  ShowPageScreen(PageScreen::kOther, practiceMode);
  ShowHiscoreTable(table, practiceMode);
}

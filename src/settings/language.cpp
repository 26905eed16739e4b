// The language files: the texts that every screen draws its words from, and the installed ones.
#include "settings/language.h"

#include "dos/dosdir.h"
#include "dos/dosfile.h"

std::array<std::string, kTextCount + 1> Texts;
std::string LanguageName;

void LoadLanguage(const std::string& path) {
  TextFile f;
  Assign(f, path);
  Reset(f);
  // Line 1 is the display name, line n + 1 holds text n. A short file leaves the missing texts
  // empty (a line read at the end gives the empty string), and lines after the 34th are never
  // read. Nothing is trimmed: blanks at either end belong to the text.
  LanguageName = ReadLn(f);
  for (int n = 1; n <= kTextCount; ++n) Texts[n] = ReadLn(f);
  Close(f);
}

LanguageListStore ReadLanguageList() {
  LanguageListStore list;
  SearchRec rec;
  FindFirst("lng\\*.lng", kArchive, rec);
  // The list holds 100 languages; further files are not listed.
  while (DosError == 0 && list.count < kLanguageListCapacity) {
    LanguageEntry& entry = list.entries[++list.count];
    entry.fileName = rec.name;
    TextFile f;
    Assign(f, "lng\\" + rec.name);
    Reset(f);
    entry.displayName = ReadLn(f);
    Close(f);
    FindNext(rec);
  }
  return list;
}

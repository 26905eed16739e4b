// The language file: its display name and the 33 texts that every screen draws its words from.
#include "settings/language.h"

#include "platform/dosfile.h"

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

// Fuzzes a language file: LoadLanguage on arbitrary bytes, then every text drawn in the font and
// size of its place on the screens.
#include <filesystem>

#include "console/graph.h"
#include "fuzz_support.h"
#include "settings/language.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  UseMemoryHost();
  // The fonts go in before the save, since each run's restore brings back only what was saved.
  for (const char* font : {"rowmant.jhf", "rowmans.jhf"}) {
    CopyRealFile(std::filesystem::path(ZELVARA_FONT_DIR) / font, font);
  }
  SaveMemoryFolder();
  OpenTestScreen({.afterwards = kEnter});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Also forgets descriptors that a load ended by a fatal error may have left open in the run
  // before.
  RestoreMemoryFolder();
  WriteFile("lng/fuzz.lng", std::string_view(reinterpret_cast<const char*>(data), size));
  // A fatal error is an accepted ending, but the texts may then be half loaded, so nothing is
  // checked or drawn.
  if (Survive([] { LoadLanguage("lng\\fuzz.lng"); })) return 0;
  Check(LanguageName.size() <= 255);
  for (int n = 1; n <= kTextCount; ++n) {
    Check(Texts[n].size() <= 255);
    // A carriage return or Ctrl-Z (the DOS end-of-file mark) in a text would mean the reader went
    // past its line or the file's end.
    Check(Texts[n].find('\r') == std::string::npos && Texts[n].find('\x1a') == std::string::npos);
  }
  SetTextJustify(kLeftText, kCenterText);
  SetTextStyle(kSansSerifFont, kHorizontalDir, 2);
  OutTextXY(220, 80, LanguageName);
  for (int n = 1; n <= kTextCount; ++n) {
    // Text 5 is drawn in the serif font at size 3, text 24 in sans serif at 2, text 30 in sans
    // serif at 1.
    const bool menuItem = n >= 4 && n <= 10, heading = n == 2 || (n >= 30 && n <= 32);
    const bool small = n == 23 || n == 24 || (n >= 26 && n <= 28);
    SetTextStyle(menuItem ? kSerifFont : kSansSerifFont, kHorizontalDir,
                 heading ? 1
                 : small ? 2
                         : 3);
    OutTextXY(220, 14 * n, Texts[n]);
  }
  return 0;
}

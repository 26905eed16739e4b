// The language selection screen: the installed languages listed, one chosen and stored.
#include "shell/language_screen.h"

#include <vector>

#include "console/graph.h"
#include "console/keyboard.h"
#include "display/frame.h"
#include "display/text.h"
#include "settings/language.h"
#include "settings/settings.h"
#include "shell/pointer.h"
#include "shell/spoken.h"

namespace {

// Eight names to a column from (220, 200), 25 pixels apart; the columns, 100 pixels apart, go on
// past the right edge of the screen, where the highlight still reaches them.
int EntryX(int i) { return 220 + 100 * ((i - 1) / 8); }
int EntryY(int i) { return 200 + 25 * ((i - 1) % 8); }

constexpr TextStyle EntryStyle(int color) { return {color, kSansSerifFont, 1, kLeftText}; }

void DrawLanguageEntry(const LanguageListStore& list, int i, int color) {
  DrawText(EntryStyle(color), EntryX(i), EntryY(i), list.entries[i].displayName);
}

// The name drawn over itself in the new colour, which covers the old one exactly.
void DrawHighlight(const LanguageListStore& list, int previous, int highlighted) {
  DrawLanguageEntry(list, previous, kGreen);
  DrawLanguageEntry(list, highlighted, kBlue);
}

}  // namespace

void ChooseLanguage(bool practiceMode) {
  const LanguageListStore LanguageList = ReadLanguageList();

  ClearViewport();
  SetColor(kWhite);
  Line(200, 120, 639, 120);
  DrawFrame(practiceMode);
  constexpr TextStyle kHeadings{kGreen, kSansSerifFont, 2, kLeftText};
  DrawText(kHeadings, 220, 50, Texts[kCurrentLanguage]);
  DrawText(kHeadings, 220, 80, LanguageName);
  DrawText(kHeadings, 220, 150, Texts[kInstalledLanguages]);
  for (int i = 1; i <= LanguageList.count; ++i) DrawLanguageEntry(LanguageList, i, kGreen);

  // With no language installed there is nothing to choose: Enter or Esc goes back to the menu
  // and leaves the settings as they are.
  if (LanguageList.count == 0) {
    SayLanguageList(LanguageList, 0, true);
    std::uint8_t key;
    do key = ReadKeyOrPress();
    while (key != kEnter && key != kEsc);
    return;
  }

  // Where a press chooses an entry: anywhere across its row of its column, the last column's row
  // up to the screen's edge, and half the spacing of the rows above and below.
  std::vector<ScreenBox> entries;
  for (int i = 1; i <= LanguageList.count; ++i) {
    const bool lastColumn = EntryX(i) == EntryX(LanguageList.count);
    entries.push_back({EntryX(i) - 19, EntryY(i) - 12, lastColumn ? 639 : EntryX(i) + 80,
                       EntryY(i) + 12});
  }

  // Every single read is compared, so the capital letters H and P move the highlight as the
  // arrows do. There is no way out but Enter, and no wrap-around at either end. A press on an
  // entry comes as the Up or Down keys that lead there and Enter.
  std::int16_t highlighted = 1, previous = 1;
  DrawHighlight(LanguageList, previous, highlighted);
  SayLanguageList(LanguageList, highlighted, true);
  for (bool chosen = false; !chosen;) {
    for (const std::uint8_t key : ReadListKeys(entries, highlighted)) {
      if (key == kUpScanCode && highlighted != 1) {
        previous = highlighted--;
      } else if (key == kDownScanCode && highlighted != LanguageList.count) {
        previous = highlighted++;
      }
      DrawHighlight(LanguageList, previous, highlighted);
      if (key == kUpScanCode || key == kDownScanCode) {
        SayLanguageList(LanguageList, highlighted, false);
      }
      if (key == kEnter) {
        chosen = true;
        break;
      }
    }
  }

  RewriteSettingsSection(SettingsSection::kLanguage, LanguageList.entries[highlighted].fileName);
  LoadSettings();
}

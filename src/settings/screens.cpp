// The key assignment screen and the language selection screen.
#include "settings/screens.h"

#include "display/frame.h"
#include "platform/dosdir.h"
#include "platform/dosfile.h"
#include "platform/graph.h"
#include "platform/keyboard.h"
#include "settings/language.h"
#include "settings/settings.h"

LanguageListStore LanguageList;

namespace {

std::string Joined(const std::string& text) { return text.substr(0, kMaxStringLength); }

// The name of direction k, 1 to 6.
const std::string& DirectionName(int k) { return Texts[kFirstDirectionName + k - 1]; }

// The yes letter is the first character of text 22. The key is turned to upper case (only a to
// z), the letter is not: a yes text that starts with a small letter is matched by no key, on
// purpose. Without a text 22 nothing answers yes.
bool IsYes(std::uint8_t key) {
  if (Texts[kYes].empty()) return false;
  return UpperAscii(static_cast<char>(key)) == Texts[kYes][0];
}

// Both key screens start alike: the frame, and the title drawn over it again in size 3.
void DrawKeyScreenTitle(bool practiceMode) {
  ClearViewport();
  DrawFrame(practiceMode);
  SetTextJustify(kCenterText, kCenterText);
  SetTextStyle(kSansSerifFont, kHorizontalDir, 3);
  SetColor(kGreen);
  OutTextXY(100, 50, Texts[kTitle]);
}

// A captured key: an extended key counts by its second code, so the arrows become H, P, K and M.
// Character 26 is not taken: stored in the settings file it would end the file there and lose
// every line after it, so the prompt simply waits for another key.
std::uint8_t CaptureKey() {
  std::uint8_t key;
  do {
    key = ReadKey();
    if (key == kExtendedKey) key = ReadKey();
  } while (key == kEndOfText);
  return key;
}

void DrawLanguageEntry(int i, int color) {
  const LanguageEntry& entry = LanguageList.entries[i];
  SetColor(color);
  OutTextXY(entry.x, entry.y, entry.displayName);
}

// The name drawn over itself in the new colour, which covers the old one exactly.
void DrawHighlight(int previous, int highlighted) {
  DrawLanguageEntry(previous, kGreen);
  DrawLanguageEntry(highlighted, kBlue);
}

void BuildLanguageList() {
  LanguageList.count = 0;
  SearchRec rec;
  FindFirst("lng\\*.lng", kArchive, rec);
  // The list holds 100 languages; further files are not listed.
  while (DosError == 0 && LanguageList.count < kLanguageListCapacity) {
    LanguageEntry& entry = LanguageList.entries[++LanguageList.count];
    entry.fileName = rec.name;
    TextFile f;
    Assign(f, "lng\\" + rec.name);
    Reset(f);
    entry.displayName = ReadLn(f);
    Close(f);
    FindNext(rec);
  }
}

}  // namespace

void AssignKeys(bool practiceMode) {
  for (;;) {
    DrawKeyScreenTitle(practiceMode);
    ShowKeys();
    OutTextXY(220, 350, Texts[kChangeKeysQuestion]);
    // One read: an arrow answers no with its first code and leaves its second for the menu.
    if (!IsYes(ReadKey())) return;

    DrawKeyScreenTitle(practiceMode);
    SetTextJustify(kLeftText, kCenterText);
    // Each key takes effect the moment it is pressed; the prompts stay one under the other and
    // the key itself is not shown.
    for (int k = 1; k <= 6; ++k) {
      OutTextXY(220, 50 + 30 * (k - 1), Joined(Texts[kKeyPrompt] + " " + DirectionName(k) + " :"));
      DirectionKeys[k] = CaptureKey();
    }
    SaveKeys();
  }
}

void ShowKeys() {
  SetTextJustify(kLeftText, kCenterText);
  OutTextXY(220, 50, Texts[kKeyListHeading]);
  for (int k = 1; k <= 6; ++k) {
    OutTextXY(220, 100 + 30 * (k - 1),
              Joined(DirectionName(k) + "  =   " + static_cast<char>(DirectionKeys[k])));
  }
}

void SaveKeys() {
  OutTextXY(220, 350, Texts[kStoreKeysQuestion]);
  // Answered no, the new keys stay in force until the settings are next read.
  if (IsYes(ReadKey())) RewriteSettingsSection(SettingsSection::kKeys);
}

void ChooseLanguage(bool practiceMode) {
  BuildLanguageList();

  ClearViewport();
  SetColor(kWhite);
  Line(200, 120, 639, 120);
  DrawFrame(practiceMode);
  SetTextJustify(kLeftText, kCenterText);
  SetTextStyle(kSansSerifFont, kHorizontalDir, 2);
  OutTextXY(220, 50, Texts[kCurrentLanguage]);
  OutTextXY(220, 80, LanguageName);
  OutTextXY(220, 150, Texts[kInstalledLanguages]);
  SetTextStyle(kSansSerifFont, kHorizontalDir, 1);

  // Eight names to a column; the columns go on past the right edge of the screen, where the
  // highlight still reaches them.
  std::int16_t x = 220, y = 200;
  for (int i = 1; i <= LanguageList.count; ++i) {
    LanguageList.entries[i].x = x;
    LanguageList.entries[i].y = y;
    DrawLanguageEntry(i, kGreen);
    y += 25;
    if (y > 380) {
      x += 100;
      y = 200;
    }
  }

  // With no language installed there is nothing to choose: Enter or Esc goes back to the menu
  // and leaves the settings as they are.
  if (LanguageList.count == 0) {
    std::uint8_t key;
    do key = ReadKey();
    while (key != kEnter && key != kEsc);
    return;
  }

  // Every single read is compared, so the capital letters H and P move the highlight as the
  // arrows do. There is no way out but Enter, and no wrap-around at either end.
  std::int16_t highlighted = 1, previous = 1;
  DrawHighlight(previous, highlighted);
  std::uint8_t key;
  do {
    key = ReadKey();
    if (key == kUpScanCode && highlighted != 1) {
      previous = highlighted--;
    } else if (key == kDownScanCode && highlighted != LanguageList.count) {
      previous = highlighted++;
    }
    DrawHighlight(previous, highlighted);
  } while (key != kEnter);

  RewriteSettingsSection(SettingsSection::kLanguage, LanguageList.entries[highlighted].fileName);
  LoadSettings();
}

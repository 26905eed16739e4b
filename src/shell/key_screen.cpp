// The key assignment screen: the six direction keys shown, changed and stored.
#include "shell/key_screen.h"

#include "console/graph.h"
#include "console/keyboard.h"
#include "display/frame.h"
#include "display/text.h"
#include "dos/dosfile.h"
#include "settings/language.h"
#include "settings/settings.h"
#include "shell/spoken.h"

namespace {

// The lists, prompts and questions of both key screens.
constexpr TextStyle kKeyText{kGreen, kSansSerifFont, 3, kLeftText};

// A text made up here is cut to the longest string, as every string of the program is.
std::string CutToStringLength(const std::string& text) { return text.substr(0, kMaxStringLength); }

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
  DrawText({kGreen, kSansSerifFont, 3, kCenterText}, 100, 50, Texts[kTitle]);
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

}  // namespace

void AssignKeys(bool practiceMode) {
  for (;;) {
    DrawKeyScreenTitle(practiceMode);
    ShowKeys();
    DrawText(kKeyText, 220, 350, Texts[kChangeKeysQuestion]);
    SayKeyList();
    // One read: an arrow answers no with its first code and leaves its second for the menu.
    if (!IsYes(ReadKey())) return;

    DrawKeyScreenTitle(practiceMode);
    // Each key takes effect the moment it is pressed; the prompts stay one under the other and
    // the key itself is not shown.
    for (int k = 1; k <= 6; ++k) {
      DrawText(kKeyText, 220, 50 + 30 * (k - 1),
               CutToStringLength(Texts[kKeyPrompt] + " " + DirectionName(k) + " :"));
      SayKeyPrompt(k);
      DirectionKeys[k] = CaptureKey();
      SayKeyTaken(k);
    }
    SaveKeys();
  }
}

void ShowKeys() {
  DrawText(kKeyText, 220, 50, Texts[kKeyListHeading]);
  for (int k = 1; k <= 6; ++k) {
    DrawText(kKeyText, 220, 100 + 30 * (k - 1),
             CutToStringLength(DirectionName(k) + "  =   " + static_cast<char>(DirectionKeys[k])));
  }
}

void SaveKeys() {
  DrawText(kKeyText, 220, 350, Texts[kStoreKeysQuestion]);
  SayStoreKeysQuestion();
  // Answered no, the new keys stay in force until the settings are next read.
  if (IsYes(ReadKey())) RewriteSettingsSection(SettingsSection::kKeys);
}

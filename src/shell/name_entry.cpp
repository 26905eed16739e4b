// The name entry screen: the player types a name for a result that earned a place.
#include "shell/name_entry.h"

#include "console/graph.h"
#include "console/keyboard.h"
#include "display/frame.h"
#include "display/text.h"
#include "dos/dosfile.h"
#include "settings/language.h"
#include "shell/spoken.h"

namespace {

constexpr std::size_t kMaxNameLength = 40;
constexpr TextStyle kLines{kGreen, kSansSerifFont, 2, kLeftText};
constexpr TextStyle kName{kGreen, kSansSerifFont, 3, kLeftText};

void RedrawName(const std::string& name) {
  SetFillStyle(kSolidFill, kBlack);
  Bar(201, 180, 638, 230);
  DrawText(kName, 220, 200, name);
}

}  // namespace

// There is no way to cancel: whatever stands in the line at Enter, the empty name included,
// becomes the entry's name. Every key but Enter and Backspace is typed as a character, Esc and
// control characters too, and an extended key as its two characters (an arrow gives character 0
// and its scan code), so a name may hold any byte the keyboard gives. Only Ctrl-Z (26) is ignored,
// since a stored name holding it would end the table there when the file is read back.
std::string EnterName(bool practiceMode) {
  ClearViewport();
  DrawFrame(practiceMode);
  DrawText(kLines, 220, 40, Texts[kNameEntryFirstLine]);
  DrawText(kLines, 220, 100, Texts[kNameEntrySecondLine]);
  DrawText(kLines, 220, 150, Texts[kNameEntryThirdLine]);
  std::string name;
  SayNameEntry();
  for (;;) {
    const std::uint8_t key = ReadKey();
    if (key == kEnter) return name;
    if (key == kBackspace) {
      if (!name.empty()) name.pop_back();
      RedrawName(name);
      SayNameTyped(key, name);
    } else if (key != kEndOfText && name.size() < kMaxNameLength) {
      name.push_back(static_cast<char>(key));
      RedrawName(name);
      SayNameTyped(key, name);
    }
  }
}

// The two credits screens, the same in every language.
#include "shell/credits.h"

#include "display/frame.h"
#include "platform/graph.h"
#include "platform/keyboard.h"

namespace {

constexpr const char* kNotice = "Kobo & Tarni, 2026";
constexpr const char* kFirstAuthor = "Kobo";
constexpr const char* kSecondAuthor = "Tarni";
constexpr const char* kThanks[] = {
    "Quillby - for taming the Hershey font data",
    "Sprocket - for SDL, our window on the screen",
    "Mossy and Fen - for testing every last jump",
    "Nib - for proofreading all the help files",
};
constexpr const char* kGreetings[] = {
    "to everyone who still plays on a wooden board",
    "to the Tuesday puzzle club and its tea urn",
    "and to you, for leaving just one peg",
};

}  // namespace

// Every text is centred on its point, the justification that the frame leaves. Each screen is
// left with Enter only, through a line read: other keys are taken in silently and change nothing.
void ShowCredits(bool practiceMode) {
  ClearViewport();
  DrawFrame(practiceMode);
  OutTextXY(400, 350, kNotice);  // in the frame's sans-serif size 3, colour 2
  SetTextStyle(kSansSerifFont, kHorizontalDir, 4);
  OutTextXY(400, 170, "&");
  SetColor(kLightGreen);
  SetTextStyle(kSansSerifFont, kHorizontalDir, 6);
  OutTextXY(300, 100, kFirstAuthor);
  OutTextXY(500, 230, kSecondAuthor);
  ReadLineFromKeyboard();

  ClearViewport();
  DrawFrame(practiceMode);  // which also sets the colour back to 2
  SetTextStyle(kSansSerifFont, kHorizontalDir, 1);
  OutTextXY(410, 100, "Special thanx:");
  for (int i = 0; i < 4; ++i) OutTextXY(430, 120 + 20 * i, kThanks[i]);
  OutTextXY(410, 300, "Greetingz: ");
  for (int i = 0; i < 3; ++i) OutTextXY(430, 320 + 20 * i, kGreetings[i]);
  ReadLineFromKeyboard();
}

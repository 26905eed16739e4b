// The two credits screens, the same in every language.
#include "shell/credits.h"

#include "console/graph.h"
#include "console/keyboard.h"
#include "display/frame.h"
#include "display/text.h"
#include "shell/spoken.h"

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

// Every text is centred on its point. Each screen is left with Enter only, through a line read:
// other keys are taken in silently and change nothing.
void ShowCredits(bool practiceMode) {
  ClearViewport();
  DrawFrame(practiceMode);
  DrawText({kGreen, kSansSerifFont, 3, kCenterText}, 400, 350, kNotice);
  DrawText({kGreen, kSansSerifFont, 4, kCenterText}, 400, 170, "&");
  constexpr TextStyle kAuthor{kLightGreen, kSansSerifFont, 6, kCenterText};
  DrawText(kAuthor, 300, 100, kFirstAuthor);
  DrawText(kAuthor, 500, 230, kSecondAuthor);
  SayCreditsPage({kNotice});  // the notice holds both names
  ReadLineFromKeyboard();

  ClearViewport();
  DrawFrame(practiceMode);
  constexpr TextStyle kLine{kGreen, kSansSerifFont, 1, kCenterText};
  DrawText(kLine, 410, 100, "Special thanx:");
  for (int i = 0; i < 4; ++i) DrawText(kLine, 430, 120 + 20 * i, kThanks[i]);
  DrawText(kLine, 410, 300, "Greetingz: ");
  for (int i = 0; i < 3; ++i) DrawText(kLine, 430, 320 + 20 * i, kGreetings[i]);
  SayCreditsPage({"Special thanx:", kThanks[0], kThanks[1], kThanks[2], kThanks[3],
                  "Greetingz:", kGreetings[0], kGreetings[1], kGreetings[2]});
  ReadLineFromKeyboard();
}

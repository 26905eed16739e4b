// The frame of every screen (border, panel divider, title, practice banner) and the game's status
// panel (peg count and elapsed seconds).
#include "display/frame.h"

#include <string>

#include "console/graph.h"
#include "display/text.h"
#include "settings/language.h"

namespace {
constexpr TextStyle kTitleText{kGreen, kSansSerifFont, 1, kCenterText};
// The practice banner and the panel's labels and seconds.
constexpr TextStyle kPanelText{kGreen, kSansSerifFont, 3, kCenterText};

void DrawPanelFigure(std::uint8_t count, int color) {
  SetFillStyle(kEmptyFill, kBlack);
  Bar(12, 212, 190, 290);
  DrawText({color, kSansSerifFont, 5, kCenterText}, 100, 250, std::to_string(count));
}
}  // namespace

void DrawFrame(bool practiceMode) {
  SetColor(kWhite);
  // The ends at x = 640 and y = 480 lie off the screen and are clipped, so the border is the
  // outermost ring of pixels and the divider the column x = 200.
  Line(200, 0, 200, 480);
  Line(0, 0, 640, 0);
  Line(0, 0, 0, 480);
  Line(0, 479, 639, 479);
  Line(639, 0, 639, 479);
  DrawText(kTitleText, 100, 50, Texts[kTitle]);
  if (practiceMode) DrawText(kPanelText, 420, 20, Texts[kPracticeBanner]);
}

void DrawPegCount(std::uint8_t count, bool practiceMode) {
  DrawFrame(practiceMode);
  DrawText(kPanelText, 100, 150, Texts[kPegCountLabel]);
  DrawPanelFigure(count, kGreen);
  SetColor(kWhite);
  Line(0, 100, 200, 100);
  Line(0, 300, 200, 300);
  DrawText(kPanelText, 70, 320, Texts[kTimeLabel]);
}

void DrawElapsedTime(std::int32_t seconds) {
  // Only this bar is blanked, on purpose: a wider figure is drawn all the same, and whatever lies
  // outside the bar stays on the screen.
  SetFillStyle(kEmptyFill, kBlack);
  Bar(70, 365, 120, 400);
  DrawText(kPanelText, 100, 370, std::to_string(seconds));
}

void DrawFinishCount(std::uint8_t count) { DrawPanelFigure(count, kYellow); }

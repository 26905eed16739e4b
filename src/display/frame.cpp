// The frame of every screen (border, panel divider, title, practice banner) and the game's status
// panel (peg count and elapsed seconds).
#include "display/frame.h"

#include <string>

#include "platform/graph.h"
#include "settings/language.h"

void DrawFrame(bool practiceMode) {
  SetColor(kWhite);
  // The ends at x = 640 and y = 480 lie off the screen and are clipped, so the border is the
  // outermost ring of pixels and the divider the column x = 200.
  Line(200, 0, 200, 480);
  Line(0, 0, 640, 0);
  Line(0, 0, 0, 480);
  Line(0, 479, 639, 479);
  Line(639, 0, 639, 479);
  SetTextJustify(kCenterText, kCenterText);
  SetTextStyle(kSansSerifFont, kHorizontalDir, 1);
  SetColor(kGreen);
  OutTextXY(100, 50, Texts[kTitle]);
  // Screens that write right after the frame rely on this style: green, sans-serif size 3,
  // centred on the point.
  SetTextStyle(kSansSerifFont, kHorizontalDir, 3);
  if (practiceMode) OutTextXY(420, 20, Texts[kPracticeBanner]);
}

namespace {
void DrawPanelFigure(std::uint8_t count, int color) {
  SetFillStyle(kEmptyFill, kBlack);
  Bar(12, 212, 190, 290);
  SetColor(color);
  SetTextStyle(kSansSerifFont, kHorizontalDir, 5);
  OutTextXY(100, 250, std::to_string(count));
}
}  // namespace

void DrawPegCount(std::uint8_t count, bool practiceMode) {
  DrawFrame(practiceMode);
  OutTextXY(100, 150, Texts[kPegCountLabel]);
  DrawPanelFigure(count, kGreen);
  SetColor(kWhite);
  Line(0, 100, 200, 100);
  Line(0, 300, 200, 300);
  SetTextStyle(kSansSerifFont, kHorizontalDir, 3);
  SetColor(kGreen);
  OutTextXY(70, 320, Texts[kTimeLabel]);
}

void DrawElapsedTime(std::int32_t seconds) {
  const std::string figure = std::to_string(seconds);
  // Only this bar is blanked, on purpose: a wider figure is drawn all the same, and whatever lies
  // outside the bar stays on the screen.
  SetFillStyle(kEmptyFill, kBlack);
  Bar(70, 365, 120, 400);
  SetColor(kGreen);
  SetTextStyle(kSansSerifFont, kHorizontalDir, 3);
  // The justification is the centred one the frame left; nothing on the game screen changes it.
  OutTextXY(100, 370, figure);
}

void DrawFinishCount(std::uint8_t count) {
  DrawPanelFigure(count, kYellow);
  // The style the peg count leaves, which the game's later drawing relies on.
  SetTextStyle(kSansSerifFont, kHorizontalDir, 3);
  SetColor(kGreen);
}

// Tests of the screen frame and the status panel: where they draw, what they blank, and the
// drawing state they leave for the screens that follow.
#include "display/frame.h"

#include <gtest/gtest.h>

#include "console/graph.h"
#include "settings/language.h"
#include "support/fixtures.h"

namespace {

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OpenTestScreen();
    SetFontFolder("drv");
    Texts[1] = "Pegs";
    Texts[2] = "ZELVARA";
    Texts[25] = "Time";
    Texts[33] = "PRACTICE";
  }

  // Fills a rectangle with colour 9, so that blanking and drawing over it shows.
  static void Paint(int x1, int y1, int x2, int y2) {
    SetFillStyle(kSolidFill, 9);
    Bar(x1, y1, x2, y2);
  }

  // The leftmost and rightmost x of the colour's pixels in a rectangle, or {-1, -1}.
  static std::pair<int, int> Extent(int x1, int y1, int x2, int y2, int color) {
    std::pair<int, int> e{-1, -1};
    for (int x = x1; x <= x2; ++x) {
      if (CountScreenPixels(x, y1, x, y2, color) == 0) continue;
      if (e.first < 0) e.first = x;
      e.second = x;
    }
    return e;
  }

  GameDir dir_;  // for the stroked fonts
  bool practiceMode = false;  // what the frames of a test are drawn for
};

TEST_F(FrameTest, BorderAndDividerAreTheOutermostPixelsAndTheColumn200) {
  DrawFrame(practiceMode);
  EXPECT_EQ(CountScreenPixels(0, 0, 639, 0, 15), 640) << "top";
  EXPECT_EQ(CountScreenPixels(0, 479, 639, 479, 15), 640) << "bottom";
  EXPECT_EQ(CountScreenPixels(0, 0, 0, 479, 15), 480) << "left";
  EXPECT_EQ(CountScreenPixels(639, 0, 639, 479, 15), 480) << "right";
  EXPECT_EQ(CountScreenPixels(200, 0, 200, 479, 15), 480) << "divider";
  EXPECT_EQ(CountScreenPixels(1, 1, 638, 478, 15), 478) << "nothing white but the divider";
  EXPECT_GT(CountScreenPixels(1, 30, 199, 70, 2), 0) << "the title around (100, 50)";
  EXPECT_EQ(CountScreenPixels(201, 1, 638, 478, 2), 0) << "no banner outside practice mode";
}

TEST_F(FrameTest, PracticeModeShowsTheBannerOverTheBoardArea) {
  practiceMode = true;
  DrawFrame(practiceMode);
  EXPECT_GT(CountScreenPixels(300, 1, 540, 40, 2), 0);
  EXPECT_EQ(CountScreenPixels(201, 41, 638, 478, 2), 0) << "the banner stays at the top";
  // Centred on x = 420: as much of it to the left as to the right, give or take a glyph edge.
  const auto [left, right] = Extent(201, 1, 638, 40, 2);
  EXPECT_NEAR((left + right) / 2.0, 420, 3);
}

// Each routine states the colour, fill, font and placement it draws with, so whatever an earlier
// call left set changes none of its pixels.
TEST_F(FrameTest, EachRoutineDrawsAlikeWhateverStyleItFinds) {
  const struct {
    const char* what;
    void (*draw)();
  } cases[] = {
      {"the frame", [] { DrawFrame(false); }},
      {"the frame in practice mode", [] { DrawFrame(true); }},
      {"the peg count", [] { DrawPegCount(17, false); }},
      {"the seconds", [] { DrawElapsedTime(42); }},
      {"the coach's finish", [] { DrawFinishCount(3); }},
  };
  for (const auto& c : cases) {
    OpenTestScreen();
    Paint(1, 1, 638, 478);
    c.draw();
    const ScreenPixels fresh = Screen();
    OpenTestScreen();
    Paint(1, 1, 638, 478);
    SetColor(kLightMagenta);
    SetFillStyle(kSolidFill, kCyan);
    SetTextStyle(kSerifFont, kHorizontalDir, 6);
    SetTextJustify(kLeftText, 0);
    c.draw();
    EXPECT_TRUE(SameScreen(Screen(), fresh)) << c.what;
  }
}

TEST_F(FrameTest, RedrawingTheFrameChangesNoPixel) {
  for (bool practice : {false, true}) {
    OpenTestScreen();
    SetFontFolder("drv");
    practiceMode = practice;
    DrawPegCount(17, practiceMode);
    const ScreenPixels once = Screen();
    DrawFrame(practiceMode);
    EXPECT_TRUE(Screen() == once) << "frame over a game screen, practice " << practice;
    DrawPegCount(17, practiceMode);
    EXPECT_TRUE(Screen() == once) << "peg count over itself, practice " << practice;
  }
}

TEST_F(FrameTest, PegCountBlanksItsBarAndDrawsTheDividersAndLabels) {
  Paint(1, 1, 199, 478);
  DrawPegCount(36, practiceMode);
  EXPECT_EQ(CountScreenPixels(12, 212, 190, 290, 9), 0) << "the bar is blanked";
  EXPECT_GT(CountScreenPixels(12, 212, 190, 290, 2), 0) << "the count";
  EXPECT_GT(CountScreenPixels(11, 211, 11, 291, 9), 0) << "left of the bar stays";
  EXPECT_EQ(CountScreenPixels(0, 100, 200, 100, 15), 201) << "upper divider";
  EXPECT_EQ(CountScreenPixels(0, 300, 200, 300, 15), 201) << "lower divider";
  EXPECT_GT(CountScreenPixels(1, 130, 199, 170, 2), 0) << "text 1 around (100, 150)";
  EXPECT_GT(CountScreenPixels(1, 305, 140, 335, 2), 0) << "text 25 around (70, 320)";
}

TEST_F(FrameTest, PegCountIsPlainDigitsCentredOn100) {
  DrawPegCount(0, practiceMode);
  const auto zero = Extent(12, 212, 190, 290, 2);
  DrawPegCount(36, practiceMode);
  const auto both = Extent(12, 212, 190, 290, 2);
  ASSERT_GE(zero.first, 0);
  EXPECT_NEAR((zero.first + zero.second) / 2.0, 100, 3) << "0";
  EXPECT_NEAR((both.first + both.second) / 2.0, 100, 3) << "36";
  EXPECT_GT(both.second - both.first, 1.6 * (zero.second - zero.first)) << "36 is two digits";
}

TEST_F(FrameTest, ElapsedTimeBlanksOnlyItsBar) {
  DrawFrame(practiceMode);
  Paint(60, 355, 140, 410);
  DrawElapsedTime(86399);  // a figure wider than the bar
  EXPECT_EQ(CountScreenPixels(70, 365, 120, 400, 9), 0) << "the bar is blanked";
  EXPECT_GT(CountScreenPixels(60, 355, 140, 364, 9), 0) << "above the bar stays";
  const auto wide = Extent(1, 340, 199, 420, 2);
  EXPECT_TRUE(wide.first < 70 || wide.second > 120) << "the figure runs past the bar";
  EXPECT_NEAR((wide.first + wide.second) / 2.0, 100, 3);
  const int outside = CountScreenPixels(1, 340, 69, 420, 2) + CountScreenPixels(121, 340, 199, 420, 2);
  EXPECT_GT(outside, 0);
  DrawElapsedTime(5);  // what the wide figure left beyond the bar stays
  EXPECT_EQ(CountScreenPixels(1, 340, 69, 420, 2) + CountScreenPixels(121, 340, 199, 420, 2),
            outside);
}

}  // namespace

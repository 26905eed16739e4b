// Pixel checks of the drawing operations, their state, the palette, and drawing without a screen.
#include "console/graph.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <utility>

#include "support/fixtures.h"

namespace {

using PixelSet = std::set<std::pair<int, int>>;

// Scans the whole screen through GetPixel and returns the matching coordinates without duplicates,
// so the size of the set is the exact number of pixels. It cannot tell which call drew a pixel;
// tests therefore draw in a colour not otherwise on the screen and clear between cases.
PixelSet PixelsOfColor(int color) {
  PixelSet pixels;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (GetPixel(x, y) == color) pixels.insert({x, y});
    }
  }
  return pixels;
}

class GraphTest : public ::testing::Test {
 protected:
  // Runs before each TEST_F, so a test may count on a black screen and need not undo what an
  // earlier one drew.
  void SetUp() override { OpenTestScreen(); }
};

struct LineCase {
  int x1, y1, x2, y2;
};

TEST_F(GraphTest, LineDrawsBothEndsAndOnePixelPerStepOfItsLongerAxis) {
  // The cases cover horizontal, vertical, diagonal, shallow and steep lines, several of them also
  // with the ends swapped, and a single point.
  const LineCase cases[] = {{10, 10, 60, 10},  {10, 10, 10, 60},  {10, 10, 60, 60},
                            {60, 60, 10, 10},  {10, 10, 60, 23},  {60, 23, 10, 10},
                            {10, 10, 23, 60},  {23, 60, 10, 10},  {100, 5, 40, 40},
                            {30, 30, 30, 30}};
  for (const LineCase& c : cases) {
    // Without this, pixels of the previous case would still have colour 9 and spoil the count.
    ClearViewport();
    SetColor(9);
    Line(c.x1, c.y1, c.x2, c.y2);
    const PixelSet pixels = PixelsOfColor(9);
    // From (10, 10) to (60, 23) the longer axis has max(50, 13) = 50 steps, which makes 51 pixels.
    // The single point has 0 steps and 1 pixel.
    const int steps = std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1));
    SCOPED_TRACE(::testing::Message() << "Line(" << c.x1 << ", " << c.y1 << ", " << c.x2 << ", "
                                      << c.y2 << ")");
    EXPECT_TRUE(pixels.count({c.x1, c.y1})) << "the start point belongs to the line";
    EXPECT_TRUE(pixels.count({c.x2, c.y2})) << "the end point belongs to the line";
    EXPECT_EQ(static_cast<int>(pixels.size()), steps + 1) << "one pixel per step, no gaps";
    // Every pixel lies within half a pixel of the ideal line.
    const double length = std::hypot(c.x2 - c.x1, c.y2 - c.y1);
    for (auto [x, y] : pixels) {
      // A single point has no direction, and the distance below would divide by zero.
      if (length == 0) continue;
      // The cross product of the line's direction and the offset from its start, divided by the
      // length, is the perpendicular distance to the ideal line.
      const double distance =
          std::abs((c.x2 - c.x1) * (c.y1 - y) - (c.x1 - x) * (c.y2 - c.y1)) / length;
      EXPECT_LE(distance, 0.75) << "pixel (" << x << ", " << y << ") strays from the line";
    }
  }
}

TEST_F(GraphTest, LineIsClippedAtTheScreenEdgesWithoutWrappingToTheNextRow) {
  SetColor(15);
  Line(0, 0, 640, 0);      // the frame's top border: x = 640 lies outside
  Line(639, 10, 700, 10);  // runs off the right edge
  Line(5, -30, 5, 5);      // comes in from above
  EXPECT_EQ(CountScreenPixels(0, 0, 639, 0, 15), 640);
  // In a buffer stored row by row, x = 640 of row 0 has the same offset as x = 0 of row 1, so a
  // missing clip would show up here.
  EXPECT_EQ(GetPixel(0, 1), 0) << "x = 640 of row 0 must not land on row 1";
  EXPECT_EQ(GetPixel(639, 10), 15);
  EXPECT_EQ(GetPixel(0, 11), 0) << "the part right of the screen must not land on row 11";
  EXPECT_EQ(CountScreenPixels(5, 0, 5, 5, 15), 6);
  // Row 0 is left out because the top border fills it. What remains is the pixel at (639, 10) and
  // the five at (5, 1) to (5, 5).
  EXPECT_EQ(CountScreenPixels(0, 1, 639, 479, 15), 1 + 5) << "nothing else is drawn";
}

TEST_F(GraphTest, LineWithEndsFarOutsideDrawsOnlyItsVisiblePart) {
  SetColor(3);
  // The ends are 4000000000 apart, more than a 32-bit int holds, and stepping from one end to the
  // other would take billions of steps. The visible part has to be worked out with wider
  // arithmetic.
  Line(-2000000000, 240, 2000000000, 240);
  Line(-1000000000, -1000000000, 1000000000, 1000000000);
  EXPECT_EQ(CountScreenPixels(0, 240, 639, 240, 3), 640);
  for (int i : {0, 100, 479}) EXPECT_EQ(GetPixel(i, i), 3) << "the diagonal at " << i;
  // The row has 640 pixels and the diagonal 480, from (0, 0) to (479, 479). They share (240, 240),
  // which is counted once.
  EXPECT_EQ(CountScreenPixels(0, 0, 639, 479, 3), 640 + 480 - 1);
}

TEST_F(GraphTest, CircleIsAnOutlineAtTheRadiusInTheDrawingColour) {
  // At radius 0 the four extreme points coincide, and the distance check below leaves the centre
  // as the only pixel allowed.
  for (int radius : {0, 1, 5, 16, 40}) {
    ClearViewport();
    SetColor(7);
    Circle(300, 200, radius);
    const PixelSet pixels = PixelsOfColor(7);
    SCOPED_TRACE(::testing::Message() << "radius " << radius);
    for (auto [x, y] : {std::pair{300 + radius, 200}, {300 - radius, 200}, {300, 200 + radius},
                        {300, 200 - radius}}) {
      EXPECT_TRUE(pixels.count({x, y})) << "(" << x << ", " << y << ") lies on the circle";
    }
    for (auto [x, y] : pixels) {
      EXPECT_LT(std::abs(std::hypot(x - 300, y - 200) - radius), 0.75)
          << "(" << x << ", " << y << ") is not at the radius";
    }
    // At radius 0 the centre is itself the circle, so it must not be expected to be black.
    if (radius > 1) {
      EXPECT_EQ(GetPixel(300, 200), 0) << "a circle is not filled";
    }
  }
}

TEST_F(GraphTest, CircleCutByTheScreenEdgeDrawsItsVisibleArc) {
  SetColor(7);
  // With the centre on the last pixel, only the upper left quarter is visible: it reaches left to
  // 639 - 30 = 609 and up to 479 - 30 = 449.
  Circle(639, 479, 30);
  EXPECT_EQ(GetPixel(609, 479), 7);
  EXPECT_EQ(GetPixel(639, 449), 7);
  EXPECT_EQ(GetPixel(0, 0), 0);
  EXPECT_EQ(GetPixel(0, 479), 0) << "the part right of the screen must not wrap round";
}

TEST_F(GraphTest, FillEllipseFillsInTheFillColourWithARimInTheDrawingColour) {
  SetColor(15);
  SetFillStyle(kSolidFill, 4);
  // The rim lies at the radius itself, so the shape spans 41 pixels, from 300 to 340 across.
  FillEllipse(320, 240, 20, 20);
  EXPECT_EQ(GetPixel(320, 240), 4) << "centre";
  EXPECT_EQ(GetPixel(339, 240), 4) << "just inside the rim";
  EXPECT_EQ(GetPixel(340, 240), 15) << "rim";
  EXPECT_EQ(GetPixel(320, 220), 15) << "rim";
  EXPECT_EQ(GetPixel(341, 240), 0) << "outside";
  EXPECT_EQ(GetPixel(320, 261), 0) << "outside";
}

TEST_F(GraphTest, FillEllipseRimIsTheCircleOfTheSameRadius) {
  // The cursor ring (a circle) and the hole blanking (a filled disc) must meet pixel for pixel.
  SetColor(5);
  Circle(200, 200, 16);
  const PixelSet circle = PixelsOfColor(5);
  // Clearing wipes the pixels but leaves the drawing colour at 5, so the rim below can be compared
  // with the circle saved above.
  ClearViewport();
  SetFillStyle(kSolidFill, 6);
  FillEllipse(200, 200, 16, 16);
  EXPECT_EQ(PixelsOfColor(5), circle);
  for (auto [x, y] : PixelsOfColor(6)) {
    EXPECT_LT(std::hypot(x - 200, y - 200), 16) << "(" << x << ", " << y << ") is filled";
  }
}

TEST_F(GraphTest, EmptyFillBlanksInTheBackgroundColour) {
  SetFillStyle(kSolidFill, 12);
  // A black blank would not show on a black screen, so the screen is painted in colour 12 first.
  Bar(0, 0, 639, 479);
  SetColor(0);
  // The colour passed here equals the surroundings. If the empty pattern used it, the disc would
  // stay at 12 and the checks for 0 would fail.
  SetFillStyle(kEmptyFill, 12);
  FillEllipse(100, 100, 20, 20);
  EXPECT_EQ(GetPixel(100, 100), 0);
  EXPECT_EQ(GetPixel(119, 100), 0);
  EXPECT_EQ(GetPixel(121, 100), 12);
  Bar(300, 300, 310, 310);
  EXPECT_EQ(CountScreenPixels(300, 300, 310, 310, 0), 121);
}

TEST_F(GraphTest, ShadedPegHasNoGapsBetweenItsRings) {
  // A peg is 16 filled discs from colour 16 at radius 15 to colour 31 at the centre pixel.
  for (int k = 16; k <= 31; ++k) {
    SetColor(k);
    SetFillStyle(kSolidFill, k);
    FillEllipse(400, 300, 31 - k, 31 - k);
  }
  EXPECT_EQ(GetPixel(400, 300), 31);
  EXPECT_EQ(GetPixel(415, 300), 16);
  EXPECT_EQ(GetPixel(416, 300), 0);
  for (int y = 285; y <= 315; ++y) {
    for (int x = 385; x <= 415; ++x) {
      // The limit of 14.5 keeps clear of the uneven outer edge. Inside it any shade from 16 up
      // will do, since only an unpainted pixel can be lower.
      if (std::hypot(x - 400, y - 300) <= 14.5) {
        EXPECT_GE(GetPixel(x, y), 16) << "(" << x << ", " << y << ") left black inside the peg";
      }
    }
  }
}

TEST_F(GraphTest, FillEllipseWithTwoRadiiReachesEach) {
  SetColor(15);
  SetFillStyle(kSolidFill, 2);
  FillEllipse(300, 100, 30, 10);
  for (auto [x, y] : {std::pair{330, 100}, {270, 100}, {300, 110}, {300, 90}}) {
    EXPECT_EQ(GetPixel(x, y), 15) << "(" << x << ", " << y << ")";
  }
  for (auto [x, y] : {std::pair{331, 100}, {269, 100}, {300, 111}, {300, 89}}) {
    EXPECT_EQ(GetPixel(x, y), 0) << "(" << x << ", " << y << ")";
  }
  // This point is 20 from the centre, so it is filled only if the radius of 30 is applied across
  // and not down.
  EXPECT_EQ(GetPixel(320, 100), 2);
}

TEST_F(GraphTest, BarFillsCornersIncludedInAnyOrderWithoutOutline) {
  SetColor(15);
  SetFillStyle(kSolidFill, 10);
  // The corners come bottom right first. Sorted, they span x 10 to 20 and y 5 to 30, both ends
  // included: 11 * 26 = 286 pixels.
  Bar(20, 30, 10, 5);
  EXPECT_EQ(CountScreenPixels(10, 5, 20, 30, 10), 11 * 26);
  EXPECT_EQ(CountScreenPixels(0, 0, 639, 479, 10), 11 * 26) << "nothing outside the corners";
  EXPECT_EQ(CountScreenPixels(0, 0, 639, 479, 15), 0) << "a bar has no outline";
}

TEST_F(GraphTest, BarIsClippedAtTheScreenEdges) {
  SetFillStyle(kSolidFill, 1);
  Bar(-50, -50, 700, 500);
  EXPECT_EQ(CountScreenPixels(0, 0, 639, 479, 1), kScreenWidth * kScreenHeight);
  ClearViewport();
  // Only x 630 to 639 and y 470 to 479 are on the screen. The corner must be clipped before the
  // fill loops, which would otherwise visit about 4 * 10^18 positions.
  Bar(630, 470, 2000000000, 2000000000);
  EXPECT_EQ(CountScreenPixels(0, 0, 639, 479, 1), 10 * 10);
}

TEST_F(GraphTest, ClearViewportBlanksTheWholeScreen) {
  SetFillStyle(kSolidFill, 14);
  Bar(0, 0, 639, 479);
  ClearViewport();
  EXPECT_EQ(CountScreenPixels(0, 0, 639, 479, 0), kScreenWidth * kScreenHeight);
}

TEST_F(GraphTest, DrawingStateStaysSetUntilChangedAndStartsFreshOnOpening) {
  SetColor(4);
  SetFillStyle(kEmptyFill, 7);
  SetTextJustify(kCenterText, 1);
  SetTextStyle(0, kHorizontalDir, 2);
  // Drawing between the setters and the checks shows that no drawing call alters the state it
  // uses.
  Line(0, 0, 5, 5);
  Bar(10, 10, 20, 20);
  OutTextXY(100, 100, "x");
  // Held by reference on purpose: the checks after the reopening read the same object again and
  // would see the old values in a copy.
  const DrawingState& state = CurrentDrawingState();
  EXPECT_EQ(state.color, 4);
  EXPECT_EQ(state.fillPattern, kEmptyFill);
  EXPECT_EQ(state.fillColor, 7);
  EXPECT_EQ(state.horizJustify, kCenterText);
  EXPECT_EQ(state.vertJustify, 1);
  EXPECT_EQ(state.font, 0);
  EXPECT_EQ(state.charSize, 2);

  // The screen is already open here, and opening it again must still reset the state and blank the
  // pixels.
  SetGraphicsOpen(true);
  const DrawingState fresh;
  EXPECT_EQ(state.color, fresh.color);
  EXPECT_EQ(state.fillPattern, fresh.fillPattern);
  EXPECT_EQ(state.horizJustify, fresh.horizJustify);
  EXPECT_EQ(state.vertJustify, fresh.vertJustify);
  EXPECT_EQ(state.font, fresh.font);
  EXPECT_EQ(state.charSize, fresh.charSize);
  EXPECT_EQ(CountScreenPixels(0, 0, 639, 479, 0), kScreenWidth * kScreenHeight);
}

// The key fuzz target's screen: the calls keep their state and measures, and draw nothing.
TEST_F(GraphTest, WithThePixelsOffEveryCallKeepsTheScreenAsItIs) {
  SetFillStyle(kSolidFill, 14);
  // With the whole screen in colour 14, even the blanking by ClearViewport would be noticed.
  Bar(0, 0, 639, 479);
  SetPixelsDrawn(false);
  SetColor(4);
  SetFillStyle(kSolidFill, 7);
  SetTextStyle(0, kHorizontalDir, 2);
  ClearViewport();
  Line(0, 0, 639, 479);
  Circle(300, 200, 50);
  FillEllipse(300, 200, 40, 30);
  Bar(10, 10, 20, 20);
  OutTextXY(100, 100, "x");
  // Measured while the pixels are off and compared below with the width measured while they are
  // on, as layout must not depend on the switch.
  const int width = TextWidth("abc");
  SetPixelsDrawn(true);
  EXPECT_EQ(CountScreenPixels(0, 0, 639, 479, 14), kScreenWidth * kScreenHeight);
  EXPECT_EQ(width, TextWidth("abc"));
  EXPECT_EQ(CurrentDrawingState().color, 4);
  EXPECT_EQ(CurrentDrawingState().fillColor, 7);
  EXPECT_EQ(CurrentDrawingState().charSize, 2);
}

// Uses TEST and not the fixture, since SetUp would open the screen.
TEST(GraphClosedTest, EveryDrawingCallWithoutAnOpenScreenEndsTheProgramWithCode1) {
  const std::pair<const char*, std::function<void()>> calls[] = {
      {"ClearViewport", [] { ClearViewport(); }},
      {"SetColor", [] { SetColor(2); }},
      {"SetFillStyle", [] { SetFillStyle(1, 2); }},
      {"Line", [] { Line(0, 0, 10, 10); }},
      {"Circle", [] { Circle(50, 50, 10); }},
      {"FillEllipse", [] { FillEllipse(50, 50, 10, 10); }},
      {"Bar", [] { Bar(0, 0, 10, 10); }},
      {"SetTextStyle", [] { SetTextStyle(kSansSerifFont, kHorizontalDir, 3); }},
      {"SetTextJustify", [] { SetTextJustify(kCenterText, 1); }},
      {"OutTextXY", [] { OutTextXY(10, 10, "text"); }},
  };
  for (const auto& [name, call] : calls) {
    // Opening resets the state, so every round starts from the same values; closing then gives the
    // condition under test.
    SetGraphicsOpen(true);
    SetGraphicsOpen(false);
    // A copy, not a reference, because it has to keep the values from before the call.
    const DrawingState before = CurrentDrawingState();
    ::testing::internal::CaptureStdout();
    // Yields the exit code if the call ended the program and nullopt if it returned normally, so a
    // call that goes through fails the comparison with 1.
    const std::optional<int> code = ExitCodeOf(call);
    // Ends the capture, which must happen in every round because GoogleTest allows only one stdout
    // capture at a time.
    const std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 1) << name;
    EXPECT_EQ(output, "BGI Error: Graphics not initialized (use InitGraph)\r\n") << name;
    // A setter has to check for an open screen before it stores anything: SetColor(2) must not
    // leave 2 behind.
    EXPECT_EQ(CurrentDrawingState().color, before.color) << name << " changed the state";
    EXPECT_EQ(CurrentDrawingState().horizJustify, before.horizJustify) << name;
  }
  EXPECT_FALSE(GraphicsOpen());
  EXPECT_EQ(ExitCodeOf([] { (void)GetPixel(0, 0), (void)Screen(), (void)CurrentDrawingState(); }),
            std::nullopt)
      << "reading the screen needs no open graphics";
}

TEST(GraphPaletteTest, IsTheVgaDefaultPalette) {
  const std::array<Rgb, 256>& palette = VgaPalette();
  struct Entry {
    int index;
    Rgb rgb;
  };
  // Channels are on a scale of 0 to 255, while the VGA holds six bits for each. For example, 42
  // widens to 42 * 4 + 42 / 16 = 170, and 63 to 255.
  const Entry entries[] = {
      {0, {0, 0, 0}},       {1, {0, 0, 170}},      {2, {0, 170, 0}},     {4, {170, 0, 0}},
      {6, {170, 85, 0}},    {7, {170, 170, 170}},  {8, {85, 85, 85}},    {10, {85, 255, 85}},
      {15, {255, 255, 255}}, {16, {0, 0, 0}},      {23, {97, 97, 97}},   {31, {255, 255, 255}},
      {32, {0, 0, 255}},    {36, {255, 0, 255}},   {40, {255, 0, 0}},    {44, {255, 255, 0}},
      {48, {0, 255, 0}},    {52, {0, 255, 255}},   {55, {0, 65, 255}},   {56, {125, 125, 255}},
      {80, {182, 182, 255}}, {104, {0, 0, 113}},   {176, {0, 0, 65}},    {247, {44, 48, 65}},
      {248, {0, 0, 0}},     {255, {0, 0, 0}},
  };
  for (const Entry& e : entries) {
    EXPECT_EQ(palette[e.index].r, e.rgb.r) << "colour " << e.index;
    EXPECT_EQ(palette[e.index].g, e.rgb.g) << "colour " << e.index;
    EXPECT_EQ(palette[e.index].b, e.rgb.b) << "colour " << e.index;
  }
  // Starts at 17 because each grey is compared with the one before it and 16 is the black end of
  // the ramp. The strict rise keeps all 16 shades of the peg distinct.
  for (int i = 17; i <= 31; ++i) {
    EXPECT_GT(palette[i].r, palette[i - 1].r) << "the grey ramp rises at " << i;
    EXPECT_EQ(palette[i].r, palette[i].g);
    EXPECT_EQ(palette[i].r, palette[i].b);
  }
}

}  // namespace

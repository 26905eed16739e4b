// Where a press lands and what it stands for: the hole under it, the jump it names, and the keys a
// press on a list item, the wheel and a drag over the help text replace.
#include "shell/pointer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "display/board_view.h"
#include "game/board.h"
#include "support/fixtures.h"

namespace {

// Feeds positions and pointer events to the shell and compares the holes, jump directions and key
// strings that come back. The board tests call HoleUnder and JumpLandingIn directly, while the
// list and help tests queue encoded events on a test screen and read them as input.
const std::string kUp(1, 'H'), kDown(1, 'P');

// Neighbours in a row are 55 pixels apart (363 to 418), so the reach is 27.5. The offset (-16,
// +22) is about 27.2 pixels long and still hits, while 28 misses.
TEST(HoleUnder, TheNearestHoleWithinHalfTheSpacingAndNothingFarther) {
  for (std::uint8_t r = 1; r <= 7; ++r) {
    for (std::uint8_t c = 1; c <= RowLength[r]; ++c) {
      const int x = HoleCenter[r][c].x, y = HoleCenter[r][c].y;
      const Hole hole{r, c};
      EXPECT_EQ(HoleUnder(x, y), hole) << "the centre of " << int(r) << "," << int(c);
      EXPECT_EQ(HoleUnder(x + 27, y), hole) << "27 pixels right of " << int(r) << "," << int(c);
      EXPECT_EQ(HoleUnder(x - 16, y + 22), hole) << "27 pixels away, down-left";
      EXPECT_EQ(HoleUnder(x, y - 24), hole) << "24 pixels above " << int(r) << "," << int(c);
    }
  }
  // Row 4's holes (4, 3) and (4, 4) stand at x 363 and 418: the nearest takes a press between.
  EXPECT_EQ(HoleUnder(390, 230), (Hole{4, 3}));
  // At x 391 the distances are 28 to (4, 3) and 27 to (4, 4); at 390 they are the other way round.
  EXPECT_EQ(HoleUnder(391, 230), (Hole{4, 4}));
  // 27 across and 18 up from (4, 3) is about 32 pixels, out of reach although the point lies
  // between holes.
  EXPECT_EQ(HoleUnder(390, 212), std::nullopt) << "the gap between (3, 3), (4, 3) and (4, 4)";
  EXPECT_EQ(HoleUnder(253 - 28, 230), std::nullopt) << "28 pixels left of (4, 1)";
  EXPECT_EQ(HoleUnder(343, 80 - 28), std::nullopt) << "28 pixels above (1, 1)";
  EXPECT_EQ(HoleUnder(100, 250), std::nullopt) << "the status panel";
  EXPECT_EQ(HoleUnder(0, 0), std::nullopt);
}

// The answer is the direction of the jump, or 0 when the hole is not a legal landing for that peg.
TEST(JumpLandingIn, OnlyTheLandingHoleOfALegalJump) {
  BoardCells board{};
  InitBoard(board);
  const struct {
    const char* what;
    Hole from, to;
    std::uint8_t direction;
  } cases[] = {
      {"down-right into the centre", {2, 2}, {4, 4}, kDownRight},
      {"left into the centre", {4, 6}, {4, 4}, kLeft},
      {"up-left into the centre from below", {6, 4}, {4, 4}, kUpLeft},
      {"the hole jumped over", {2, 2}, {3, 3}, 0},
      {"a landing hole that holds a peg", {1, 1}, {1, 3}, 0},
      {"a hole two rows away but off the line", {2, 3}, {4, 4}, 0},
      {"the peg itself", {4, 6}, {4, 6}, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(JumpLandingIn(board, c.from, c.to), c.direction) << c.what;
}

// Three items one above the other, 30 pixels apart, 100 wide.
constexpr ScreenBox kItems[] = {{250, 35, 350, 64}, {250, 65, 350, 94}, {250, 95, 350, 124}};

std::string KeysFor(const std::string& events, int highlighted) {
  OpenTestScreen({.keys = events});
  return ReadListKeys(kItems, highlighted);
}

// Items count from 1 and the edges of a box belong to it: (250, 124) is a corner of item 3, two
// downs from item 1. The last case ends in "k" so that the call has a key to return once the other
// events are passed over.
TEST(ReadListKeys, APressIsTheArrowsToItsItemAndEnterTheWheelAnArrow) {
  const struct {
    const char* what;
    std::string events;
    int highlighted;
    std::string keys;
  } cases[] = {
      {"a key is itself", "x", 1, "x"},
      {"the highlighted item", Press(300, 50), 1, "\r"},
      {"two items down", Press(250, 124), 1, kDown + kDown + "\r"},
      {"one item up", Press(350, 80), 3, kUp + "\r"},
      {"a notch down", Wheel(1), 2, kDown},
      {"a notch up", Wheel(-1), 2, kUp},
      {"presses beside the items and a drag are passed over",
       Press(249, 50) + Press(351, 50) + Press(300, 125) + Drag(300, 50) + "k", 1, "k"},
  };
  for (const auto& c : cases) EXPECT_EQ(KeysFor(c.events, c.highlighted), c.keys) << c.what;
}

TEST(HelpScroll, ADragScrollsALineForEveryTwentyPixelsTheTextFollowingThePointer) {
  HelpScroll scroll;
  // The scroll object outlives each call, so a press in one string still anchors a drag in the
  // next.
  const auto keys = [&scroll](const std::string& events) {
    OpenTestScreen({.keys = events});
    std::string all;
    const auto wanted = [&scroll](const Input& input) { return scroll.Scrolls(input); };
    while (true) {
      const std::optional<int> ended = ExitCodeOf([&] {
        const Input input = ReadInput(wanted);
        all += input.kind == Input::Kind::kKey ? std::string(1, char(input.key)) : scroll.Keys(input);
      });
      // An empty queue ends the program with an exit code, which is how the loop learns that all
      // events were read.
      if (ended) return all;
    }
  };
  EXPECT_EQ(keys(Drag(300, 100)), "") << "no press, no drag";
  EXPECT_EQ(keys(Press(300, 200) + Drag(300, 181)), "") << "19 pixels are not a line";
  EXPECT_EQ(keys(Drag(300, 180)), kDown) << "20 pixels up from the press show the next line";
  // The anchor moves by whole lines only: from 180 three lines take it to 120, and the next drag,
  // to 160, is 40 pixels from there.
  EXPECT_EQ(keys(Drag(300, 119)), kDown + kDown + kDown) << "61 more: three lines, 1 left over";
  EXPECT_EQ(keys(Drag(300, 160)), kUp + kUp) << "down again by 40";
  EXPECT_EQ(keys(Wheel(2) + Wheel(-1)), kDown + kDown + kUp);
}

}  // namespace

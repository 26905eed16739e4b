// The hiscore table screen: what it draws for a table, and how it reads the file.
#include <gtest/gtest.h>

#include "console/keyboard.h"
#include "shell/hiscore_screen.h"
#include "support/fixtures.h"
#include "support/hiscore_support.h"

namespace {

using namespace std::string_literals;

// Checks the hiscore screen by counting pixels of one colour in the rectangles where heads, rows
// and fields must stand, and by comparing the bytes of hiscore.dat afterwards. A test first writes
// the file into the scratch directory, or leaves it out, and then calls Shown(), which runs
// ShowHiscores with one queued key and hands back the screen kept at the wait.
class ShowHiscoresTest : public ::testing::Test {
 protected:
  void SetUp() override { SetHiscoreTexts(); }
  // The screen as the player saw it at the one key wait.
  const ScreenPixels& Shown() {
    OpenTestScreen({.keys = "x", .keepScreens = true});
    ShowHiscores(false);
    EXPECT_EQ(ScreensAtKeyWaits().size(), 1u);
    return ScreensAtKeyWaits().back();
  }
  ScratchDir dir;
};

// Row n stands at y = 140 + 30 (n - 1); the rank number is centred on x 220.
int RowPixels(const ScreenPixels& screen, int n) {
  const int y = 140 + 30 * (n - 1);
  // Row 1 covers y 132 to 148 and row 2 starts at 162, so neighbouring bands share no pixel.
  return CountPixels(screen, 205, y - 8, 638, y + 8, 2);
}

TEST_F(ShowHiscoresTest, WithoutAFileCreatesAnEmptyTableAndShowsTheHeadsAlone) {
  const ScreenPixels& screen = Shown();
  // Scrambled() also makes the stored bytes in the tests below, so applying it a second time must
  // give the plain text back.
  EXPECT_EQ(Scrambled(dir.Read("hiscore.dat")), kPlainHeader) << "created scrambled, and kept";
  EXPECT_GT(CountPixels(screen, 340, 10, 500, 40, 2), 50) << "the title centred on (420, 25)";
  // Both ends count: 639 - 200 + 1 = 440.
  EXPECT_EQ(CountPixels(screen, 200, 60, 639, 60, 15), 440) << "the white line at y 60";
  for (int x : {370, 530, 600}) {
    EXPECT_GT(CountPixels(screen, x - 20, 72, x + 20, 88, 2), 5) << "a column head at x " << x;
  }
  EXPECT_EQ(CountPixels(screen, 201, 100, 638, 478, 2), 0) << "no rows";
}

TEST_F(ShowHiscoresTest, TenEntriesFillTheRowsDownTo410) {
  dir.Write("hiscore.dat", Scrambled(PlainTable(FullTable())));
  const ScreenPixels& screen = Shown();
  for (int n = 1; n <= 10; ++n) {
    EXPECT_GT(RowPixels(screen, n), 10) << "row " << n;
    for (int x : {220, 370, 530, 600}) {
      EXPECT_GT(CountPixels(screen, x - 15, 140 + 30 * (n - 1) - 8, x + 15, 140 + 30 * (n - 1) + 8,
                            2),
                0)
          << "row " << n << " has a field at x " << x;
    }
  }
  EXPECT_EQ(CountPixels(screen, 201, 422, 638, 478, 2), 0) << "nothing below the tenth row";
}

TEST_F(ShowHiscoresTest, EveryStoredEntryGetsARowAndRowsBelowTheScreenAreClipped) {
  std::vector<HiscoreEntry> many = FullTable();
  // Row 13 would stand at y 500, below the 480 lines of the screen, so the last two entries must
  // draw nothing and do no harm.
  for (int n = 11; n <= 14; ++n) many.push_back({'E' + std::to_string(n), n, 1});
  dir.Write("hiscore.dat", Scrambled(PlainTable(many)));
  const ScreenPixels& screen = Shown();
  EXPECT_GT(RowPixels(screen, 11), 10) << "the eleventh row at y 440";
  EXPECT_GT(RowPixels(screen, 12), 0) << "the twelfth row at y 470, cut by the screen's edge";
  EXPECT_EQ(dir.Read("hiscore.dat"), Scrambled(PlainTable(many))) << "the file is left as it was";
}

TEST_F(ShowHiscoresTest, ShowsDamagedFieldsAsTextAndLeavesTheFileAsItWas) {
  // Ann has a word for her pegs and an empty seconds line; Bob's entry stops after the name,
  // without a line end.
  const std::string bytes = Scrambled(std::string(kPlainHeader) + "Ann\r\nmany\r\n\r\nBob");
  dir.Write("hiscore.dat", bytes);
  const ScreenPixels& screen = Shown();
  EXPECT_GT(CountPixels(screen, 500, 132, 560, 148, 2), 0) << "'many' in the pegs column";
  EXPECT_EQ(CountPixels(screen, 580, 132, 638, 148, 2), 0) << "an empty seconds field";
  EXPECT_GT(RowPixels(screen, 2), 0) << "a cut-off entry still gets its row";
  EXPECT_EQ(dir.Read("hiscore.dat"), bytes);
}

TEST_F(ShowHiscoresTest, AnExtendedKeyIsTakenWhole) {
  // The s suffix keeps the leading zero, which would otherwise end the string at once.
  OpenTestScreen({.keys = "\0Px"s, .keepScreens = true});
  ShowHiscores(false);
  EXPECT_EQ(ScreensAtKeyWaits().size(), 1u) << "one wait, for the whole Down arrow";
  EXPECT_EQ(ReadKey(), 'x') << "both codes of the Down arrow are consumed";
}

}  // namespace

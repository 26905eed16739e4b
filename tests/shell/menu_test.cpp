// The main menu in-process: the highlight's moves, the keys it takes, and the item it returns.
#include "shell/menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/graph.h"
#include "settings/language.h"
#include "support/fixtures.h"

namespace {

using namespace std::string_literals;

// Drives MainMenu with queued keys and judges it by the colours on the screen, blue for the
// highlighted item and green for the others, and by the number it returns. Keys without a final
// Enter run out at a wait, so ExitCodeOf reports 255 and the last screen stays to be counted; with
// Enter the menu returns and there is no exit code.
constexpr int kBlue = 1, kGreen = 2;

int ItemY(int item) { return 20 + 30 * item; }
// Item 1 covers y 38 to 62 and item 2 starts at 68, so a highlight is not counted for its
// neighbour.
int ItemPixels(int item, int color) {
  return CountScreenPixels(250, ItemY(item) - 12, 639, ItemY(item) + 12, color);
}

// The items that show blue; exactly one, by the menu's rule.
std::vector<int> BlueItems() {
  std::vector<int> items;
  for (int item = 1; item <= 7; ++item) {
    if (ItemPixels(item, kBlue) > 0) items.push_back(item);
  }
  return items;
}

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OpenTestScreen();
    SetFontFolder("drv");
    const char* items[] = {"Play", "Hiscores", "Keys", "Language", "Help", "Credits", "Exit"};
    // Item n has its label in Texts[3 + n], so the seven fill entries 4 to 10.
    for (int k = 0; k < 7; ++k) Texts[4 + k] = items[k];
  }
  GameDir dir_;  // for the stroked fonts
};

struct MoveCase {
  const char* rule;
  std::string keys;
  int highlighted;
};

TEST_F(MenuTest, HighlightMovesWithoutWrapping) {
  // Strings holding a zero code need the s suffix, or they would be cut at the first zero. Six
  // Downs reach item 7 from item 1, so the last two of the eight test the stop.
  const MoveCase cases[] = {
      {"starts on item 1", "", 1},
      {"Down moves one item", "\0P"s, 2},
      {"Up on item 1 stays", "\0H"s, 1},
      {"Down and Up", "\0P\0P\0H"s, 2},
      {"Down on item 7 stays", "\0P\0P\0P\0P\0P\0P\0P\0P"s, 7},
      {"capital P and H act as the arrows", "PPPH", 3},
      {"small p and h do nothing", "ph", 1},
      {"other keys, plain and extended, do nothing", "\0PxK\x1b \0K\0M\0Q\0;"s, 2},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.rule);
    QueueKeys(c.keys);
    // The keys run out while the menu waits: the program ends as at Ctrl-Break, and the screen
    // shows the menu as it stood then.
    EXPECT_EQ(ExitCodeOf([] { MainMenu(false); }), 255);
    EXPECT_EQ(BlueItems(), std::vector<int>{c.highlighted}) << "exactly one item is blue";
    for (int item = 1; item <= 7; ++item) {
      if (item != c.highlighted) {
        EXPECT_GT(ItemPixels(item, kGreen), 0) << "item " << item;
      }
    }
  }
}

TEST_F(MenuTest, EnterReturnsTheHighlightedItem) {
  // In the last case the zero makes the Enter code the second half of an extended key, yet it must
  // still choose item 2.
  const MoveCase cases[] = {
      {"Enter at once chooses item 1", "\r", 1},
      {"after two Downs", "\0P\0P\r"s, 3},
      {"the exit item", "PPPPPPPPP\r", 7},
      {"after an extended prefix the next code is the key", "\0P\0\r"s, 2},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.rule);
    QueueKeys(c.keys);
    std::int16_t chosen = 0;
    // No exit code means the menu returned by itself; 0 is no item number, so a value never set
    // would fail below.
    EXPECT_EQ(ExitCodeOf([&] { chosen = MainMenu(false); }), std::nullopt);
    EXPECT_EQ(chosen, c.highlighted);
    EXPECT_EQ(BlueItems(), std::vector<int>{c.highlighted});
  }
}

TEST_F(MenuTest, MenuIsRedrawnFromScratchWithItemOneHighlighted) {
  QueueKeys("\0P\0P\r"s);
  ASSERT_EQ(MainMenu(false), 3);
  // With no key queued the menu ends at its first wait, which leaves its opening state on the
  // screen.
  QueueKeys("");
  EXPECT_EQ(ExitCodeOf([] { MainMenu(false); }), 255);
  EXPECT_EQ(BlueItems(), std::vector<int>{1}) << "a new menu starts on item 1 again";
}

TEST_F(MenuTest, ItemsStartAtX250) {
  QueueKeys("");
  ExitCodeOf([] { MainMenu(false); });
  for (int item = 1; item <= 7; ++item) {
    // Both colours are counted because one of the items is blue.
    EXPECT_EQ(CountScreenPixels(201, ItemY(item) - 14, 249, ItemY(item) + 14, kGreen) +
                  CountScreenPixels(201, ItemY(item) - 14, 249, ItemY(item) + 14, kBlue),
              0)
        << "item " << item << " starts at x = 250";
  }
}

}  // namespace

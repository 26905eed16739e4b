// Tests of the game clock: whole seconds, hundredths ignored, across midnight.
#include "game/clock.h"

#include <gtest/gtest.h>

#include "console/keyboard.h"
#include "dos/clock.h"
#include "support/fixtures.h"

namespace {

class GameClockTest : public ::testing::Test {
 protected:
  void TearDown() override { UseRealClock(); }
};

TEST_F(GameClockTest, CountsWholeSecondsAcrossMidnight) {
  const struct {
    int hour, minute, second, step;
    std::int32_t elapsed;
  } cases[] = {
      {23, 59, 50, 20, 20},     // into the next day
      {18, 0, 0, 1800, 1800},   // half an hour
      {20, 0, 0, 7200, 7200},   // two hours
      {23, 59, 59, 1, 1},       // midnight exactly
      {0, 0, 0, 86399, 86399},  // just under a day
      {12, 0, 0, 86400, 0},     // a whole day counts as none
  };
  for (const auto& c : cases) {
    OpenTestScreen();
    UseVirtualClock(c.hour, c.minute, c.second, c.step);
    const TimeOfDay gameClock = StartClock();
    EXPECT_EQ(ElapsedSeconds(gameClock), 0) << "right after the start";
    QueueKeys("x");
    ReadKey();  // the virtual clock moves on during a key read
    EXPECT_EQ(ElapsedSeconds(gameClock), c.elapsed)
        << "from " << c.hour << ":" << c.minute << ":" << c.second << " plus " << c.step;
  }
}

TEST_F(GameClockTest, HundredthsAreNotCounted) {
  // 10:00:00.99 to 10:00:01.00 is one second; 10:00:00.00 to 10:00:00.99 none.
  OpenTestScreen();
  UseVirtualClock(10, 0, 1, 0);
  EXPECT_EQ(ElapsedSeconds({10, 0, 0, 99}), 1);
  UseVirtualClock(10, 0, 0, 0);
  EXPECT_EQ(ElapsedSeconds({10, 0, 0, 0}), 0);
}

TEST_F(GameClockTest, StartClockKeepsTheTimeOfDay) {
  OpenTestScreen();
  UseVirtualClock(7, 8, 9, 0);
  const TimeOfDay gameClock = StartClock();
  EXPECT_EQ(gameClock.hour, 7);
  EXPECT_EQ(gameClock.minute, 8);
  EXPECT_EQ(gameClock.second, 9);
  EXPECT_EQ(gameClock.hundredths, 0);
}

}  // namespace

// Tests of the time of day: the virtual clock's steps and midnight, and the real clock.
#include "dos/clock.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

std::string TimeNow() {
  // No valid time has a 99 in any of these fields, so one that GetTime left unset would show in
  // the text.
  std::uint16_t h = 99, m = 99, s = 99, c = 99;
  GetTime(h, m, s, c);
  char text[32];
  std::snprintf(text, sizeof text, "%02u:%02u:%02u.%02u", h, m, s, c);
  return text;
}

class Clock : public testing::Test {
 protected:
  // Restoring the real clock in the destructor also covers a test that fails halfway, so no
  // virtual time leaks into the next one.
  ~Clock() override { UseRealClock(); }
};

TEST_F(Clock, VirtualClockStepsAtEveryKeyRead) {
  struct Case {
    int hour, minute, second, step, reads;
    const char* expected;
  };
  // Time wraps at 86400 seconds: two steps of 10 from 23:59:40 give midnight, a step of a whole
  // day gives the same time again, and 25 steps of an hour, 90000 seconds, leave 01:00:00.
  const std::vector<Case> cases = {
      {12, 0, 0, 1, 0, "12:00:00.00"},
      {12, 0, 0, 1, 3, "12:00:03.00"},
      {12, 0, 0, 0, 5, "12:00:00.00"},
      {9, 59, 58, 1, 2, "10:00:00.00"},
      {23, 59, 40, 10, 2, "00:00:00.00"},
      {23, 59, 40, 10, 3, "00:00:10.00"},
      {23, 59, 59, 86400, 1, "23:59:59.00"},
      {0, 0, 0, 3600, 25, "01:00:00.00"},
  };
  for (const Case& c : cases) {
    UseVirtualClock(c.hour, c.minute, c.second, c.step);
    for (int i = 0; i < c.reads; ++i) AdvanceVirtualClock();
    EXPECT_EQ(TimeNow(), c.expected) << c.hour << ":" << c.minute << ":" << c.second << " +"
                                     << c.step << " after " << c.reads;
  }
}

TEST_F(Clock, RealClockGivesTheLocalTime) {
  UseVirtualClock(1, 2, 3, 5);
  UseRealClock();
  AdvanceVirtualClock();  // no effect on the real clock
  std::time_t before = std::time(nullptr);
  std::uint16_t h, m, s, c;
  GetTime(h, m, s, c);
  const std::tm local = *std::localtime(&before);
  int got = h * 3600 + m * 60 + s;
  int expected = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
  // The host's time is taken first, so the clock may be up to one second ahead but not behind.
  // Adding a day before the remainder covers midnight: 0 against 86399 gives 1, whereas a clock
  // one second behind gives 86399.
  EXPECT_LE((got - expected + 86400) % 86400, 1);
  EXPECT_LT(c, 100);
  EXPECT_LT(m, 60);
}

}  // namespace

// The keyboard read: extended keys as two reads, one screen shown per wait, the end of the keys.
#include "console/keyboard.h"

#include <gtest/gtest.h>


#include "console/display.h"
#include "dos/clock.h"
#include "host/posix/desktop.h"
#include "support/fixtures.h"

namespace {

TEST(ReadKey, ExtendedKeyGivesZeroThenItsScanCodeWithinOneWait) {
  OpenTestScreen();
  QueueKeys(std::string("\0H", 2) + "a" + std::string("\0P", 2) + "\r");
  // Each pair holds the key and the total of waits so far. The scan codes 72 and 80 are the
  // letters H and P of the queued bytes, and they leave the total as it was.
  const int expected[][2] = {{0, 1}, {72, 1}, {'a', 2}, {0, 3}, {80, 3}, {13, 4}};
  for (const auto& [key, waits] : expected) {
    EXPECT_EQ(ReadKey(), key);
    EXPECT_EQ(KeyWaits(), waits) << "only the first read of a key waits and shows the screen";
  }
}

TEST(ReadKey, EndOfKeysEndsTheProgramWith255) {
  OpenTestScreen();
  QueueKeys("x");
  EXPECT_EQ(ReadKey(), 'x');
  // The end of the keys is not returned as a value but ends the program, so the read has to run
  // inside ExitCodeOf.
  EXPECT_EQ(ExitCodeOf([] { ReadKey(); }), 255);
}

TEST(ReadKey, ZeroAsTheLastKeyEndsTheProgramAtTheScanCodeRead) {
  OpenTestScreen();
  QueueKeys(std::string("\0", 1));
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_EQ(ExitCodeOf([] { ReadKey(); }), 255);
}

TEST(ReadKey, ANewScreenDropsAScanCodeStillOwed) {
  OpenTestScreen();
  QueueKeys(std::string("\0H", 2));
  EXPECT_EQ(ReadKey(), 0);
  // Opening the screen again must clear the pending H; otherwise the next read would give 72
  // instead of the q.
  OpenTestScreen();
  QueueKeys("q");
  EXPECT_EQ(ReadKey(), 'q');
}

TEST(ReadKey, VirtualClockMovesOnOncePerWait) {
  OpenTestScreen();
  // One second per wait: the extended key moves the clock from 23:59:58 to 23:59:59, and the z
  // moves it to 00:00:00.
  UseVirtualClock(23, 59, 58, 1);
  QueueKeys(std::string("\0H", 2) + "z");
  ReadKey();
  ReadKey();
  std::uint16_t hour, minute, second, hundredths;
  GetTime(hour, minute, second, hundredths);
  EXPECT_EQ(second, 59) << "the scan code of an extended key is no second wait";
  ReadKey();
  GetTime(hour, minute, second, hundredths);
  // The sum is 0 only when hour, minute and second are all 0.
  EXPECT_EQ(hour * 3600 + minute * 60 + second, 0) << "the clock runs on across midnight";
  // The clock setting outlives the test, so the real clock is put back for those that follow.
  UseRealClock();
}

TEST(ReadLineFromKeyboard, TakesKeysUpToEnterInOneWait) {
  OpenTestScreen();
  // The extended key in the middle must neither end the line nor cost a wait; the c lies behind
  // Enter to show where the reading stopped.
  QueueKeys(std::string("ab\0H\r", 5) + "c");
  ReadLineFromKeyboard();
  EXPECT_EQ(KeyWaits(), 1);
  EXPECT_EQ(ReadKey(), 'c') << "the key after Enter is left for the next read";
}

TEST(ReadLineFromKeyboard, EndOfKeysBeforeEnterEndsTheProgramWith255) {
  OpenTestScreen();
  QueueKeys("abc");
  EXPECT_EQ(ExitCodeOf([] { ReadLineFromKeyboard(); }), 255);
}

TEST(HeadlessKeys, FramesAreNumberedPerWaitAndTheScreenshotComesAtTheEnd) {
  ScratchDir dir;
  // These bytes make three waits: one for the extended key, one for the line "x" with its Enter,
  // and one for the read that finds nothing. Hence three frames.
  dir.Write("keys.bin", std::string("\0Px\r", 4));
  DriverConfig config;
  config.output = DriverConfig::Output::kHeadless;
  config.keys = "keys.bin";
  config.frames = "out/frames";
  config.screenshot = "shot.png";
  OpenGraphicsWith(MakeHeadlessBackend(config));
  EXPECT_EQ(ReadKey(), 0);
  EXPECT_EQ(ReadKey(), 80);
  ReadLineFromKeyboard();
  EXPECT_EQ(ExitCodeOf([] { ReadKey(); }), 255);
  EXPECT_TRUE(dir.Exists("out/frames/0001.png"));
  EXPECT_TRUE(dir.Exists("out/frames/0002.png"));
  EXPECT_TRUE(dir.Exists("out/frames/0003.png"))
      << "the read that finds no key shows the screen too";
  EXPECT_FALSE(dir.Exists("out/frames/0004.png"));
  EXPECT_FALSE(dir.Exists("shot.png")) << "the screenshot waits for the end of the program";
  FinishPlatform();
  EXPECT_TRUE(dir.Exists("shot.png"));
  FinishPlatform();
}

TEST(HeadlessKeys, AMissingKeyFileOpensNoScreen) {
  ScratchDir dir;
  DriverConfig config;
  config.output = DriverConfig::Output::kHeadless;
  config.keys = "absent.bin";
  // The reason for the failure is expected on standard output, with a null backend as the result
  // instead of an ended program.
  testing::internal::CaptureStdout();
  EXPECT_EQ(MakeHeadlessBackend(config), nullptr);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("absent.bin"), std::string::npos);
}

}  // namespace

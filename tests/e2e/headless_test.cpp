// The real program run headless: opening the screen from the driver file, frames, screenshots and
// the end of the keys.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstring>
#include <filesystem>

#include "support/fixtures.h"
#include "support/keys.h"
#include "support/process.h"

namespace {

const std::string kNoGraphics = "BGI Error: Graphics not initialized (use InitGraph)";

// Rows of the second main-menu item, where the highlight stands after one Down.
int BluePixelsAtItem(const ScreenPixels& screen, int item) {
  const int y = 20 + 30 * item;
  return CountPixels(screen, 250, y - 12, 639, y + 12, 1);
}

TEST(HeadlessRun, WithoutTheDriverFileTheFirstDrawingCallEndsTheProgram) {
  GameDir game;
  game.Remove("drv/svga256.drv");
  const RunResult run = game.Run();
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find(kNoGraphics), std::string::npos) << run.output;
  EXPECT_FALSE(game.Exists("screen.png")) << "no screenshot when the screen never opened";
}

TEST(HeadlessRun, AFaultyDriverFileIsNamedAndTheScreenStaysClosed) {
  const struct {
    std::string lines;
    std::string message;
  } faults[] = {
      {"scale = 9\n", "drv/svga256.drv, line 5: bad value \"9\" for scale"},
      {"colour = 256\n", "drv/svga256.drv, line 5: unknown name \"colour\""},
      {"clock = 25:00:00\n", "line 5: bad value \"25:00:00\" for clock"},
  };
  for (const auto& fault : faults) {
    SCOPED_TRACE(fault.lines);
    GameDir game;
    game.SetDriver(fault.lines);
    const RunResult run = game.Run();
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find(fault.message), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(kNoGraphics), std::string::npos) << run.output;
  }
}

TEST(HeadlessRun, AMissingKeyFileIsNamedAndTheScreenStaysClosed) {
  GameDir game;
  game.Remove("keys.bin");
  const RunResult run = game.Run();
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("keys.bin"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find(kNoGraphics), std::string::npos) << run.output;
}

TEST(HeadlessRun, TheDriverFileIsFoundInTheCurrentDirectoryAndInAnyLetterCase) {
  for (const std::string place : {"svga256.drv", "drv/SVGA256.DRV", "SvGa256.Drv"}) {
    SCOPED_TRACE(place);
    GameDir game;
    const std::string driver = game.Read("drv/svga256.drv");
    game.Remove("drv/svga256.drv");
    game.Write(place, driver);
    game.SetKeys(kDownArrow);
    EXPECT_EQ(game.Run().exitCode, 255);
    EXPECT_GT(BluePixelsAtItem(game.Screenshot(), 2), 0);
  }
}

TEST(HeadlessRun, EachWaitWritesTheNextFrame) {
  GameDir game;
  game.SetDriver("frames = frames\n");
  game.SetKeys(kDownArrow + kDownArrow);
  const RunResult run = game.Run();
  EXPECT_EQ(run.exitCode, 255) << "the keys ran out";
  // The menu waits three times: before each Down and before the read that finds no key.
  for (int frame = 1; frame <= 3; ++frame) {
    SCOPED_TRACE(frame);
    const ScreenPixels pixels =
        ReadIndexedPng(game.path() / "frames" / ("000" + std::to_string(frame) + ".png"));
    EXPECT_GT(BluePixelsAtItem(pixels, frame), 0) << "the highlight of this wait is missing";
    EXPECT_EQ(BluePixelsAtItem(pixels, frame == 1 ? 2 : 1), 0) << "a second item is highlighted";
  }
  EXPECT_FALSE(game.Exists("frames/0004.png"));
  EXPECT_TRUE(SameScreen(game.Screenshot(), ReadIndexedPng(game.path() / "frames" / "0003.png")))
      << "the screenshot is the screen as the program ended";
}

// A link put where a picture is written before its rename is replaced, never written through.
TEST(HeadlessRun, ALinkAtAPicturesPartFileWritesNothingThrough) {
  GameDir game;
  ScratchDir outside;
  outside.Write("victim.txt", "keep me");
  game.SetDriver("frames = frames\n");
  game.Write("frames/0001.png.part", "");
  for (const char* part : {"screen.png.part", "frames/0001.png.part"}) {
    std::filesystem::remove(game.path() / part);
    std::filesystem::create_symlink(outside.path() / "victim.txt", game.path() / part);
  }
  game.SetKeys("");
  EXPECT_EQ(game.Run().exitCode, 255);
  EXPECT_EQ(outside.Read("victim.txt"), "keep me");
  EXPECT_GT(BluePixelsAtItem(game.Screenshot(), 1), 0);
  EXPECT_GT(BluePixelsAtItem(ReadIndexedPng(game.path() / "frames" / "0001.png"), 1), 0);
  const auto leftover = std::filesystem::symlink_status(game.path() / "screen.png.part");
  EXPECT_FALSE(std::filesystem::exists(leftover));
}

TEST(HeadlessRun, KeysFromStandardInputActAsKeysFromAFile) {
  GameDir fromFile;
  fromFile.SetKeys(kDownArrow + kDownArrow + "H");
  EXPECT_EQ(fromFile.Run().exitCode, 255);

  GameDir fromInput;
  fromInput.SetDriver("keys = -\n");
  fromInput.Remove("keys.bin");
  EXPECT_EQ(fromInput.Run({}, kDownArrow + kDownArrow + "H").exitCode, 255);
  EXPECT_TRUE(SameScreen(fromInput.Screenshot(), fromFile.Screenshot()));
  EXPECT_GT(BluePixelsAtItem(fromInput.Screenshot(), 2), 0);
}

// Keys from a pipe that stays open, as from a script still running: an interrupt while the
// program waits for the next key ends it as Ctrl+Break does, with the screenshot and the frames.
TEST(HeadlessRun, AnInterruptAtAKeyReadEndsWith255AndLeavesTheScreenshot) {
  GameDir game;
  game.SetDriver("keys = -\nframes = frames\n");
  PipedGame run(game);
  run.Send(kDownArrow);
  // The second wait has shown its frame and sits in the wait for the next key.
  ASSERT_TRUE(run.AwaitKeyWait());
  ASSERT_TRUE(game.Exists("frames/0002.png"));
  run.Signal(SIGINT);
  EXPECT_EQ(run.EndWithin(std::chrono::seconds(10)), 255);
  EXPECT_EQ(run.Finish().output, "");
  EXPECT_FALSE(game.Exists("frames/0003.png"));
  EXPECT_EQ(game.Screenshot(), ReadIndexedPng(game.path() / "frames" / "0002.png"));
  EXPECT_GT(BluePixelsAtItem(game.Screenshot(), 2), 0) << "the Down before the interrupt counts";
}

// A signal that whoever started the program set to be ignored stays ignored: the game goes on
// reading its keys.
TEST(HeadlessRun, AnInterruptOrTerminationTheCallerIgnoresLeavesTheGameRunning) {
  for (int ignored : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(strsignal(ignored));
    GameDir game;
    game.SetDriver("keys = -\n");
    PipedGame run(game, [ignored] { signal(ignored, SIG_IGN); });
    run.Send(kDownArrow);
    ASSERT_TRUE(run.AwaitKeyWait());
    run.Signal(ignored);
    run.Send(kDownArrow);
    ASSERT_TRUE(run.AwaitKeyWait()) << "the signal ended the game";
    EXPECT_EQ(run.Finish().exitCode, 255);
    EXPECT_GT(BluePixelsAtItem(game.Screenshot(), 3), 0) << "both Downs were read";
  }
}

TEST(HeadlessRun, TheExitItemEndsWithZeroAndStillLeavesTheScreenshot) {
  GameDir game;
  game.SetKeys(ChooseMenuItem(kExitItem));
  const RunResult run = game.Run();
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output, "");
  ASSERT_TRUE(game.Exists("screen.png"));
  EXPECT_GT(BluePixelsAtItem(game.Screenshot(), 7), 0);
}

TEST(HeadlessRun, ARunTimeErrorStillLeavesTheScreenshot) {
  GameDir game;
  game.Write("hiscore.dat/in-the-way", "");  // a folder where the hiscore file should be
  game.SetKeys(ChooseMenuItem(kHiscoresItem));
  const RunResult run = game.Run();
  EXPECT_EQ(run.exitCode, kFileAccessDenied);
  EXPECT_EQ(run.output.rfind("Runtime error 005 at ", 0), 0u) << run.output;
  ASSERT_TRUE(game.Exists("screen.png"));
  EXPECT_EQ(BluePixelsAtItem(game.Screenshot(), 2), 0)
      << "the screenshot shows the screen where the error struck, not the menu";
}

}  // namespace

// Recording a result: the name asked only for a place, the table written under the lock and
// shown, nothing in practice mode, and the old table kept when the recording fails.
#include "shell/record.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include <cerrno>
#include <filesystem>
#include <string_view>

#include "host/posix/posix_calls.h"
#include "shell/hiscore_screen.h"
#include "support/fixtures.h"
#include "support/hiscore_support.h"

namespace {

// Runs RecordResult in-process with queued keys and checks its exit code, the number of key waits
// and the bytes left in hiscore.dat. Each test has its own scratch folder as current directory, so
// the table's relative name leads there. A test first writes the old table, then opens the screen
// with its keys, and only then replaces entries of Posix() to count or fail system calls.
// ExitCodeOf catches the end of the program, so the real calls can be put back before anything
// else is checked.
class RecordResultTest : public ::testing::Test {
 protected:
  void SetUp() override { SetHiscoreTexts(); }
  ScratchDir dir;
};

TEST_F(RecordResultTest, WithoutATableCreatesOneAndEntersTheName) {
  OpenTestScreen({.keys = "Ann\rx"});
  EXPECT_EQ(ExitCodeOf([] { RecordResult(36, 7, false); }), std::nullopt);
  EXPECT_EQ(KeyWaits(), 5) << "four keys of the name, one of the table";
  // Scrambled serves both ways: here it turns the stored bytes back into plain text, elsewhere it
  // makes the stored form.
  EXPECT_EQ(Scrambled(dir.Read("hiscore.dat")), PlainTable({{"Ann", 36, 7}}));
  EXPECT_FALSE(dir.Exists("zelvara.tmp"));
}

TEST_F(RecordResultTest, AResultWithoutAPlaceGoesStraightToTheTable) {
  const std::string before = Scrambled(PlainTable(FullTable()));
  dir.Write("hiscore.dat", before);
  OpenTestScreen({.keys = "x"});
  EXPECT_EQ(ExitCodeOf([] { RecordResult(10, 100, false); }), std::nullopt);
  EXPECT_EQ(KeyWaits(), 1) << "no name asked, the table shown";
  EXPECT_EQ(dir.Read("hiscore.dat"), before);
}

// The opens of "hiscore.dat" for reading while a result is recorded.
int tableReads = 0;
// Forwards to the real call, so recording works as usual while it is counted. The access mode is
// masked out and compared, because O_RDONLY is no bit that could be tested alone.
int CountingOpen(int folder, const char* path, int flags, int mode) {
  if ((flags & O_ACCMODE) == O_RDONLY && std::string_view(path).ends_with("hiscore.dat")) {
    ++tableReads;
  }
  return RealPosixCalls().openat(folder, path, flags, mode);
}

// A result with a place reads the table once for the test and once more under the lock; one
// without needs only the first read. Showing the table adds none in either case.
TEST_F(RecordResultTest, TheTableIsReadForTheTestAndUnderTheLockAndShownAsItStands) {
  const struct {
    const char* what;
    std::uint8_t pegs;
    const char* keys;
    int reads;
  } cases[] = {
      {"a result that earns a place", 1, "Ann\rx", 2},
      {"a result that earns none", 36, "x", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write("hiscore.dat", Scrambled(PlainTable(FullTable())));
    OpenTestScreen({.keys = c.keys});
    // Reset for each case, or the two reads of the first would count towards the second.
    tableReads = 0;
    Posix().openat = CountingOpen;
    const auto code = ExitCodeOf([&] { RecordResult(c.pegs, 50, false); });
    // Put back before ShowHiscores below, whose own read must not pass through the counter.
    Posix() = RealPosixCalls();
    EXPECT_EQ(code, std::nullopt);
    EXPECT_EQ(tableReads, c.reads);
    // The table screen shows what the file now holds.
    const ScreenPixels shown = Screen();
    OpenTestScreen({.keys = "x"});
    EXPECT_EQ(ExitCodeOf([] { ShowHiscores(false); }), std::nullopt);
    EXPECT_TRUE(SameScreen(Screen(), shown));
  }
}

// With no keys queued, a single read would end the program, so a normal return already shows that
// nothing was asked.
TEST_F(RecordResultTest, InPracticeModeNothingIsAskedShownOrTouched) {
  OpenTestScreen({.keys = ""});
  EXPECT_EQ(ExitCodeOf([] { RecordResult(1, 1, true); }), std::nullopt);
  EXPECT_EQ(KeyWaits(), 0);
  EXPECT_FALSE(dir.Exists("hiscore.dat"));
}

TEST_F(RecordResultTest, EndingDuringTheNameEntryLeavesTheOldTableScrambled) {
  const std::string before = Scrambled(PlainTable({{"Old", 5, 5}}));
  dir.Write("hiscore.dat", before);
  // The keys end in the middle of the name, as Ctrl-Break.
  OpenTestScreen({.keys = "An"});
  EXPECT_EQ(ExitCodeOf([] { RecordResult(1, 1, false); }), 255);
  EXPECT_EQ(dir.Read("hiscore.dat"), before);
  EXPECT_FALSE(dir.Exists("zelvara.tmp"));
}

// The second line of an entry holds the pegs, and "x3" is not a number. The error comes before the
// name is asked, hence no key waits.
TEST_F(RecordResultTest, ADamagedPegsLineEndsWithError106AndLeavesTheFile) {
  const std::string before = Scrambled(std::string(kPlainHeader) + "Ann\r\nx3\r\n7\r\n");
  dir.Write("hiscore.dat", before);
  OpenTestScreen({.keys = "Bob\rx"});
  EXPECT_EQ(ExitCodeOf([] { RecordResult(1, 1, false); }), kInvalidNumericFormat);
  EXPECT_EQ(KeyWaits(), 0);
  EXPECT_EQ(dir.Read("hiscore.dat"), before);
}

// The old table must survive a failure both while the new one is written and when it is renamed
// into place.
TEST_F(RecordResultTest, AFailureWhileWritingTheNewTableLeavesTheOldOne) {
  struct Fault {
    const char* what;
    void (*inject)(PosixCalls&);
    int code;
  };
  const Fault faults[] = {
      {"disk full", [](PosixCalls& ops) {
         // The return type is spelled out because -1 alone would make the lambda return int, not
         // ssize_t.
         ops.write = [](int, const void*, std::size_t) -> ssize_t { errno = ENOSPC; return -1; };
       }, kDiskWriteError},
      {"device fault at the rename", [](PosixCalls& ops) {
         ops.renameat = [](int, const char*, int, const char*) { errno = EIO; return -1; };
       }, kHardwareFailure},
  };
  const std::string before = Scrambled(PlainTable({{"Old", 5, 5}}));
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.what);
    dir.Write("hiscore.dat", before);
    OpenTestScreen({.keys = "Bob\rx"});
    fault.inject(Posix());
    const auto code = ExitCodeOf([] { RecordResult(1, 1, false); });
    Posix() = RealPosixCalls();
    EXPECT_EQ(code, fault.code);
    EXPECT_EQ(dir.Read("hiscore.dat"), before);
  }
}

TEST_F(RecordResultTest, AFolderNamedLikeTheTableEndsWithError5) {
  std::filesystem::create_directory(dir.path() / "hiscore.dat");
  OpenTestScreen({.keys = "x"});
  EXPECT_EQ(ExitCodeOf([] { RecordResult(1, 1, false); }), kFileAccessDenied);
}

}  // namespace

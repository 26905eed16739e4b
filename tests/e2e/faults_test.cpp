// Injected host faults in every file replacement the game makes: the keys and the language
// rewrite of the settings file, creating the hiscore file, and recording a result. Each host call
// of each one (the folder lock and the folder sync after the rename included) fails in turn (no
// space, permission denied, I/O error), and separately the process ends right after each call.
// Afterwards the settings and the hiscore file hold exactly their old or their new content, a
// failure reports its number, and the next start reads both files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <set>
#include <string_view>

#include "host/posix/posix_calls.h"
#include "dos/dosfile.h"
#include "hiscore/hiscore.h"
#include "settings/settings.h"
#include "shell/hiscore_screen.h"
#include "shell/record.h"
#include "support/fixtures.h"
#include "support/hiscore_support.h"

namespace {

// The fault in force: the host call numbered `target` (counted from 1) fails with `failError`,
// or, when `endAfter` is set, the process ends right after it.
int calls = 0;
int target = 0;
int failError = 0;
bool endAfter = false;
// Calls that are no step of a replacement pass through uncounted: everything on a font file (the
// screens read the fonts, and one that cannot be read falls back to the bitmap font), and the
// close of the folder lock's file and of a folder, which lose nothing when they fail.
int fontFd = -1;
int lockFd = -1;
std::set<int> folderFds;
bool PassesThrough(int fd) {
  return fd >= 0 && (fd == fontFd || fd == lockFd || folderFds.contains(fd));
}

bool FailsNow() { return ++calls == target && !endAfter; }
void EndIfDue() {
  if (endAfter && calls == target) _exit(77);
}
template <typename T>
T Fail() {
  errno = failError;
  return static_cast<T>(-1);
}

PosixCalls FaultyCalls() {
  PosixCalls ops = RealPosixCalls();
  ops.openat = [](int folder, const char* path, int flags, int mode) {
    if (std::string_view(path).ends_with(".jhf")) {
      return fontFd = RealPosixCalls().openat(folder, path, flags, mode);
    }
    if (FailsNow()) return Fail<int>();
    const int fd = RealPosixCalls().openat(folder, path, flags, mode);
    if (std::string_view(path).ends_with("zelvara.lck")) lockFd = fd;
    if ((flags & O_DIRECTORY) != 0 && fd >= 0) folderFds.insert(fd);
    EndIfDue();
    return fd;
  };
  ops.read = [](int fd, void* bytes, std::size_t count) {
    if (PassesThrough(fd)) return RealPosixCalls().read(fd, bytes, count);
    if (FailsNow()) return Fail<ssize_t>();
    const ssize_t done = RealPosixCalls().read(fd, bytes, count);
    EndIfDue();
    return done;
  };
  ops.write = [](int fd, const void* bytes, std::size_t count) {
    if (FailsNow()) return Fail<ssize_t>();
    const ssize_t done = RealPosixCalls().write(fd, bytes, count);
    EndIfDue();
    return done;
  };
  ops.fsync = [](int fd) {
    if (FailsNow()) return Fail<int>();
    const int result = RealPosixCalls().fsync(fd);
    EndIfDue();
    return result;
  };
  ops.close = [](int fd) {
    if (PassesThrough(fd)) {
      if (fd == fontFd) fontFd = -1;
      if (fd == lockFd) lockFd = -1;
      folderFds.erase(fd);
      return RealPosixCalls().close(fd);
    }
    // A close that fails has still released its descriptor, as on the host.
    const int result = RealPosixCalls().close(fd);
    if (FailsNow()) return Fail<int>();
    EndIfDue();
    return result;
  };
  ops.unlinkat = [](int folder, const char* path, int flags) {
    if (FailsNow()) return Fail<int>();
    const int result = RealPosixCalls().unlinkat(folder, path, flags);
    EndIfDue();
    return result;
  };
  ops.renameat = [](int from, const char* fromName, int to, const char* toName) {
    if (FailsNow()) return Fail<int>();
    const int result = RealPosixCalls().renameat(from, fromName, to, toName);
    EndIfDue();
    return result;
  };
  ops.flock = [](int fd, int operation) {
    if (FailsNow()) return Fail<int>();
    const int result = RealPosixCalls().flock(fd, operation);
    EndIfDue();
    return result;
  };
  // Looking up names and listing folders change nothing, and a failed look-up is the file
  // layer's own test; the mode and the group of the new file are set where they can be.
  return ops;
}
const PosixCalls kFaultyOps = FaultyCalls();

struct Replacement {
  const char* what;
  const char* file;                                // the file it replaces
  const char* other;                               // a file it must leave alone
  std::function<void(const ScratchDir&)> prepare;  // the state before it: files, keys, globals
  std::function<void()> run;
  // A whole file that the replacement makes on its way, when it makes two in a row.
  std::optional<std::string> between = std::nullopt;
};

// The keys of a name entry and of the table screen after it.
constexpr std::string_view kNameAndTableKeys = "Bob\rx";

std::vector<Replacement> Replacements() {
  return {
      {"keys rewrite", "zelvara.ini", "hiscore.dat",
       [](const ScratchDir&) { DirectionKeys = {0, 'q', 'w', 'e', 'a', 's', 'd'}; },
       [] { RewriteSettingsSection(SettingsSection::kKeys); }},
      {"language rewrite", "zelvara.ini", "hiscore.dat", [](const ScratchDir&) {},
       [] { RewriteSettingsSection(SettingsSection::kLanguage, "german.lng"); }},
      {"creating the hiscore file", "hiscore.dat", "zelvara.ini",
       [](const ScratchDir&) { std::remove("hiscore.dat"); }, [] { CreateHiscoreFile(); }},
      {"creating the hiscore file over a damaged one", "hiscore.dat", "zelvara.ini",
       [](const ScratchDir& dir) { dir.Write("hiscore.dat", "garbage\r\n"); },
       [] { CreateHiscoreFile(); }},
      {"recording a result", "hiscore.dat", "zelvara.ini",
       [](const ScratchDir& dir) {
         dir.Write("hiscore.dat", Scrambled(PlainTable({{"Old", 5, 5}})));
         OpenTestScreen({.keys = kNameAndTableKeys});
       },
       [] { RecordResult(1, 1, false); }},
      {"recording the first result", "hiscore.dat", "zelvara.ini",
       [](const ScratchDir&) {
         std::remove("hiscore.dat");
         OpenTestScreen({.keys = kNameAndTableKeys});
       },
       [] { RecordResult(1, 1, false); },
       Scrambled(PlainTable({}))},  // the empty table is created before the result goes in
  };
}

struct HostError {
  const char* what;
  int error;
  int code;  // the runtime error it gives
};
constexpr HostError kHostErrors[] = {
    {"no space", ENOSPC, kDiskWriteError},
    {"permission denied", EACCES, kFileAccessDenied},
    {"I/O error", EIO, kHardwareFailure}};

class Faults : public testing::Test {
 protected:
  Faults() {
    dir.Write("hiscore.dat", Scrambled(PlainTable({{"Keep", 9, 9}})));
  }
  ~Faults() override { Posix() = RealPosixCalls(); }

  std::string Content(const std::string& name) const {
    return dir.Exists(name) ? dir.Read(name) : "(no file)";
  }

  // The state before the replacement, with a temporary file left over from an earlier case gone.
  void Prepare(const Replacement& r) const {
    std::remove(kTemporaryFile);
    r.prepare(dir);
  }

  // What the next start reads: the settings with their language, and the hiscore table.
  void ExpectNextStartWorks() const {
    EXPECT_EQ(ExitCodeOf(LoadSettings), std::nullopt) << "the next start cannot read the settings";
    OpenTestScreen({.keys = "x"});
    EXPECT_EQ(ExitCodeOf([] { ShowHiscores(false); }), std::nullopt)
        << "the next start cannot read the table";
  }

  GameDir dir;
};

TEST_F(Faults, EveryFailedHostCallOfAReplacementLeavesTheOldOrTheNewFile) {
  int cases = 0;
  for (const Replacement& r : Replacements()) {
    SCOPED_TRACE(r.what);
    // One run without a fault: how many host calls it makes, and the new content.
    Prepare(r);
    const std::string before = Content(r.file), otherBefore = Content(r.other);
    Posix() = kFaultyOps;
    calls = 0;
    target = 0;
    ASSERT_EQ(ExitCodeOf(r.run), std::nullopt);
    Posix() = RealPosixCalls();
    const int hostCalls = calls;
    std::printf("%s: %d host calls\n", r.what, hostCalls);
    const std::string after = Content(r.file);
    ASSERT_NE(after, before);

    for (int n = 1; n <= hostCalls; ++n) {
      for (const HostError& e : kHostErrors) {
        SCOPED_TRACE(testing::Message() << e.what << " at host call " << n << " of " << hostCalls);
        Prepare(r);
        Posix() = kFaultyOps;
        calls = 0;
        target = n;
        failError = e.error;
        endAfter = false;
        testing::internal::CaptureStdout();
        const std::optional<int> code = ExitCodeOf(r.run);
        const std::string output = testing::internal::GetCapturedStdout();
        Posix() = RealPosixCalls();
        EXPECT_EQ(code, e.code);
        char expected[32];
        std::snprintf(expected, sizeof expected, "Runtime error %03d at ", e.code);
        EXPECT_TRUE(output.starts_with(expected)) << output;
        const std::string kept = Content(r.file);
        EXPECT_TRUE(kept == before || kept == after || kept == r.between) << kept;
        EXPECT_EQ(Content(r.other), otherBefore);
        ExpectNextStartWorks();
        ++cases;
      }
    }
  }
  std::printf("%d failed host calls\n", cases);
  EXPECT_GE(cases, 100);
}

TEST_F(Faults, EndingTheProcessAfterAnyHostCallOfAReplacementLeavesTheOldOrTheNewFile) {
  int cases = 0;
  for (const Replacement& r : Replacements()) {
    SCOPED_TRACE(r.what);
    Prepare(r);
    const std::string before = Content(r.file), otherBefore = Content(r.other);
    ASSERT_EQ(ExitCodeOf(r.run), std::nullopt);
    const std::string after = Content(r.file);

    for (int n = 1;; ++n) {
      SCOPED_TRACE(testing::Message() << "ending after host call " << n);
      Prepare(r);
      std::fflush(stdout);
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        Posix() = kFaultyOps;
        calls = 0;
        target = n;
        endAfter = true;
        const bool ended = ExitCodeOf(r.run).has_value();
        _exit(ended ? 1 : 0);
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status));
      const std::string kept = Content(r.file);
      EXPECT_TRUE(kept == before || kept == after || kept == r.between) << kept;
      EXPECT_EQ(Content(r.other), otherBefore);
      ExpectNextStartWorks();
      ++cases;
      if (WEXITSTATUS(status) == 0) {
        EXPECT_EQ(kept, after) << "a whole run leaves the new file";
        break;
      }
      ASSERT_EQ(WEXITSTATUS(status), 77);
      ASSERT_LT(n, 100);
    }
  }
  std::printf("%d ends after a host call\n", cases);
  EXPECT_GE(cases, 30);
}

}  // namespace

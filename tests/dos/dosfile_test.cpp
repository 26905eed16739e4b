// Tests of the DOS text files: line rules, numbers, writing, names, error numbers, the bound on
// reading and the folder lock.
#include "dos/dosfile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <functional>
#include <vector>

#include "dos/hostfs.h"
#include "host/posix/posix_calls.h"
#include "support/fixtures.h"

namespace {

// Every line up to the end of the text, as the readers of the program take them.
std::vector<std::string> AllLines(TextFile& f) {
  std::vector<std::string> lines;
  while (!Eof(f)) lines.push_back(ReadLn(f));
  return lines;
}

struct LineCase {
  const char* what;
  std::string bytes;
  std::vector<std::string> lines;
};

const std::vector<LineCase> kLineCases = {
    {"CR LF", "one\r\ntwo\r\n", {"one", "two"}},
    {"CR alone", "one\rtwo", {"one", "two"}},
    {"lone LF is a character", "one\ntwo\r\n", {"one\ntwo"}},
    {"LF before CR", "\n\r\nx", {"\n", "x"}},
    {"CR CR LF", "a\r\r\nb", {"a", "", "b"}},
    {"26 ends the text", "one\r\nt\x1awo\r\nthree", {"one", "t"}},
    {"26 first", "\x1a\r\nrest", {}},
    {"empty file", "", {}},
    {"last line without end", "one\r\ntwo", {"one", "two"}},
    {"300 characters cut to 255", std::string(300, 'x') + "\r\nnext",
     {std::string(255, 'x'), "next"}},
    {"NUL is a character", std::string("a\0b\r\n", 5), {std::string("a\0b", 3)}},
};

class LineRules : public testing::TestWithParam<bool> {};  // on disk, or in memory

TEST_P(LineRules, ReadLnFollowsTheLineEndsOfDos) {
  ScratchDir dir;
  for (const LineCase& c : kLineCases) {
    SCOPED_TRACE(c.what);
    std::string memory = c.bytes;
    TextFile f;
    if (GetParam()) {
      AssignMemory(f, memory);
    } else {
      dir.Write("t.txt", c.bytes);
      Assign(f, "t.txt");
    }
    Reset(f);
    EXPECT_EQ(AllLines(f), c.lines);
    // Past the end the reads go on giving empty lines, without error.
    EXPECT_EQ(ReadLn(f), "");
    EXPECT_TRUE(Eof(f));
    Close(f);
  }
}

INSTANTIATE_TEST_SUITE_P(DiskAndMemory, LineRules, testing::Bool(),
                         [](const auto& info) { return info.param ? "Memory" : "Disk"; });

TEST(DosFile, ReadCharGivesEveryByteAnd26AtTheEnd) {
  // The end is the physical end or a 26, whichever comes first; the reads stay there.
  for (std::string bytes : {"a\r\n", "a\r\n\x1a" "b"}) {
    TextFile f;
    AssignMemory(f, bytes);
    Reset(f);
    std::vector<int> read;
    std::vector<bool> atEnd;
    for (int i = 0; i < 6; ++i) {
      atEnd.push_back(Eof(f));
      read.push_back(ReadChar(f));
    }
    EXPECT_EQ(read, (std::vector<int>{'a', 13, 10, 26, 26, 26})) << bytes.size() << " bytes";
    EXPECT_EQ(atEnd, (std::vector<bool>{false, false, false, true, true, true}));
    EXPECT_EQ(ReadLn(f), "");
  }
}

TEST(DosFile, SkipLnPassesTheRestOfTheLine) {
  // As the keys are read: one character, then the rest of its line. An empty line gives its CR
  // as the key, and the LF after it makes the following line part of the skipped rest.
  std::string bytes = "wxyz\r\n\r\nskipped\r\nd\r\n";
  TextFile f;
  AssignMemory(f, bytes);
  Reset(f);
  std::string keys;
  for (int k = 0; k < 4; ++k) {
    keys += static_cast<char>(ReadChar(f));
    SkipLn(f);
  }
  EXPECT_EQ(keys, std::string("w\rd\x1a"));

  std::string stopped = "ab\x1a\r\nc";
  AssignMemory(f, stopped);
  Reset(f);
  SkipLn(f);
  EXPECT_TRUE(Eof(f));
}

struct IntCase {
  std::string bytes;
  std::int32_t value;
  int error;  // 0 when the read succeeds
};

TEST(DosFile, ReadIntTakesOneRunOfCharacters) {
  const std::vector<IntCase> cases = {
      {"42", 42, 0},
      {" \t\r\n\r\n  -17 rest", -17, 0},
      {"+5", 5, 0},
      {"007", 7, 0},
      {"-0", 0, 0},
      {"$1F", 31, 0},
      {"$ff", 255, 0},
      {"-$10", -16, 0},
      {"2147483647", 2147483647, 0},
      {"-2147483648", -2147483647 - 1, 0},
      {"$7FFFFFFF", 2147483647, 0},
      {"9\x1a", 9, 0},
      {"", 0, 0},
      {" \r\n ", 0, 0},
      {"  \x1a 5", 0, 0},
      {"2147483648", 0, 106},
      {"-2147483649", 0, 106},
      {"$80000000", 0, 106},
      {"99999999999999999999", 0, 106},
      {"12a", 0, 106},
      {"1.5", 0, 106},
      {"-", 0, 106},
      {"+ 5", 0, 106},
      {"$", 0, 106},
      {"$G", 0, 106},
      {"x", 0, 106},
  };
  for (const IntCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    std::string bytes = c.bytes;
    TextFile f;
    AssignMemory(f, bytes);
    Reset(f);
    std::int32_t value = -99;
    testing::internal::CaptureStdout();
    std::optional<int> exit = ExitCodeOf([&] { value = ReadInt(f); });
    std::string output = testing::internal::GetCapturedStdout();
    if (c.error == 0) {
      EXPECT_EQ(exit, std::nullopt);
      EXPECT_EQ(value, c.value);
    } else {
      EXPECT_EQ(exit, c.error);
      EXPECT_TRUE(output.starts_with("Runtime error 106 at ")) << output;
    }
  }
}

TEST(DosFile, ReadIntLeavesTheRestOfTheLine) {
  std::string bytes = "3 4 tail\r\n120\r\nnext\r\n";
  TextFile f;
  AssignMemory(f, bytes);
  Reset(f);
  EXPECT_EQ(ReadInt(f), 3);
  EXPECT_EQ(ReadInt(f), 4);
  EXPECT_EQ(ReadLn(f), " tail");
  EXPECT_EQ(ReadInt(f), 120);
  SkipLn(f);
  EXPECT_EQ(ReadLn(f), "next");
  EXPECT_TRUE(Eof(f));
}

TEST(DosFile, WriteGivesExactlyTheBytes) {
  ScratchDir dir;
  std::string memory = "old content";
  for (bool inMemory : {false, true}) {
    TextFile f;
    if (inMemory) {
      AssignMemory(f, memory);
    } else {
      Assign(f, "out.txt");
    }
    Rewrite(f);
    Write(f, "ab");
    Write(f, -7);
    Write(f, 0);
    Write(f, 2147483647);
    Write(f, 'c');
    WriteLn(f, "x");
    WriteLn(f);
    Close(f);
    EXPECT_EQ(inMemory ? memory : dir.Read("out.txt"), "ab-702147483647cx\r\n\r\n");
  }
}

TEST(DosFile, LongFilesRoundTripThroughTheBuffers) {
  ScratchDir dir;
  std::string text;
  for (int i = 0; i < 3000; ++i) text += std::to_string(i) + (i % 7 == 0 ? "\n" : "") + "\r\n";
  TextFile f;
  Assign(f, "long.txt");
  Rewrite(f);
  Write(f, text);
  Close(f);
  ASSERT_EQ(dir.Read("long.txt"), text);
  EXPECT_EQ(ReadAllBytes("long.txt"), text);
  Reset(f);
  std::vector<std::string> lines = AllLines(f);
  ASSERT_EQ(lines.size(), 3000u);
  EXPECT_EQ(lines[2999], "2999");
  EXPECT_EQ(lines[7], "7\n");
}

TEST(DosFile, ResetAndRewriteCloseAnOpenFileFirst) {
  ScratchDir dir;
  TextFile f;
  Assign(f, "t.txt");
  Rewrite(f);
  WriteLn(f, "written");
  Reset(f);  // writes out what was buffered, then reads from the start
  EXPECT_EQ(ReadLn(f), "written");
  Rewrite(f);  // empties it again
  Close(f);
  EXPECT_EQ(dir.Read("t.txt"), "");

  std::string memory = "a\r\nb\r\n";
  AssignMemory(f, memory);
  Reset(f);
  EXPECT_EQ(ReadLn(f), "a");
  Reset(f);
  EXPECT_EQ(ReadLn(f), "a");
}

TEST(DosFile, NamesAreDosNames) {
  ScratchDir dir;
  dir.Write("LNG/English.LNG", "English\r\n");
  dir.Write("a.txt", "lower\r\n");
  dir.Write("A.TXT", "upper\r\n");

  EXPECT_EQ(HostPath("lng\\english.lng"), "LNG/English.LNG");
  EXPECT_EQ(HostPath("a.txt"), "a.txt");  // the exact name wins
  EXPECT_EQ(HostPath("A.txt"), "A.TXT");  // of several, the first in byte order
  EXPECT_EQ(HostPath("lng\\new.lng"), "LNG/new.lng");
  EXPECT_EQ(HostPath("nowhere\\x.txt"), "nowhere/x.txt");

  TextFile f;
  Assign(f, "LNG\\ENGLISH.LNG");
  Reset(f);
  EXPECT_EQ(ReadLn(f), "English");
  Close(f);

  // A name of more than 79 characters is cut, as DOS cut it.
  std::string longName(100, 'n');
  Assign(f, longName);
  Rewrite(f);
  Close(f);
  EXPECT_TRUE(dir.Exists(std::string(79, 'n')));
  EXPECT_FALSE(dir.Exists(longName));
}

TEST(DosFile, ReplaceFileTakesTheTargetsPlaceAndItsNameOnDisk) {
  ScratchDir dir;
  dir.Write("old.txt", "old");
  dir.Write("other.txt", "other");
  TextFile f;
  RewriteReplacement(f, "OTHER.TXT");  // over the existing file, keeping its name on disk
  Write(f, "new");
  ReplaceFile(f);
  EXPECT_EQ(dir.Read("other.txt"), "new");
  EXPECT_EQ(dir.Read("old.txt"), "old");
  EXPECT_FALSE(dir.Exists("OTHER.TXT"));
  EXPECT_FALSE(dir.Exists(kTemporaryFile));
}

// Only plain files are read: a pipe nobody writes into would hang the read, a device may never
// end. Writing into a pipe nobody reads fails without waiting.
TEST(DosFile, APipeOrADeviceIsRefusedAtOnce) {
  ScratchDir dir;
  ASSERT_EQ(mkfifo("zelvara.ini", 0644), 0);
  ASSERT_EQ(symlink("/dev/zero", "endless.dat"), 0);
  TextFile f;
  testing::internal::CaptureStdout();
  for (const char* name : {"zelvara.ini", "endless.dat"}) {
    Assign(f, name);
    EXPECT_EQ(ExitCodeOf([&] { Reset(f); }), kFileAccessDenied) << name;
    EXPECT_EQ(ExitCodeOf([&] { ReadAllBytes(name); }), kFileAccessDenied) << name;
  }
  Assign(f, "zelvara.ini");
  EXPECT_EQ(ExitCodeOf([&] { Rewrite(f); }), kHardwareFailure);
  testing::internal::GetCapturedStdout();
}

TEST(DosFile, ReadOnlyFileCannotBeRewritten) {
  ScratchDir dir;
  dir.Write("locked.txt", "keep");
  chmod("locked.txt", 0444);
  TextFile f;
  Assign(f, "locked.txt");
  Reset(f);  // reading is allowed
  EXPECT_EQ(ReadLn(f), "keep");
  EXPECT_EQ(ExitCodeOf([&] { Rewrite(f); }), kFileAccessDenied);
  EXPECT_EQ(dir.Read("locked.txt"), "keep");
}

// Replaces the POSIX calls under the host's files for one test and puts the real ones back
// after it.
class HostFault : public testing::Test {
 protected:
  ~HostFault() override {
    Posix() = RealPosixCalls();
    HostFiles() = RealHostFiles();
  }
  static inline int error = 0;
  static inline std::vector<std::string> calls;
  ScratchDir dir;
};

bool IsFolder(int fd) {
  struct stat st {};
  return fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
}

// The whole replacement of a file, as the settings rewrite makes it.
void ReplaceSettings(const std::string& content) {
  TextFile in, out;
  Assign(in, "zelvara.ini");
  Reset(in);
  ReadLn(in);
  Close(in);
  RewriteReplacement(out, "zelvara.ini");
  Write(out, content);
  Close(out);
  ReplaceFile(out);
}

TEST_F(HostFault, EachHostFailureGivesItsNumber) {
  struct FaultCase {
    const char* what;
    void (*inject)(PosixCalls&);
    int hostError;
    int code;
  };
  const std::vector<FaultCase> cases = {
      {"open: too many files",
       [](PosixCalls& ops) {
         ops.openat = [](int, const char*, int, int) { errno = error; return -1; };
       },
       EMFILE, kTooManyOpenFiles},
      {"open: read-only file system",
       [](PosixCalls& ops) {
         ops.openat = [](int, const char*, int, int) { errno = error; return -1; };
       },
       EROFS, kDiskWriteProtected},
      {"open: no permission",
       [](PosixCalls& ops) {
         ops.openat = [](int, const char*, int, int) { errno = error; return -1; };
       },
       EACCES, kFileAccessDenied},
      {"write: disk full",
       [](PosixCalls& ops) {
         ops.write = [](int, const void*, std::size_t) -> ssize_t { errno = error; return -1; };
       },
       ENOSPC, kDiskWriteError},
      {"write: quota",
       [](PosixCalls& ops) {
         ops.write = [](int, const void*, std::size_t) -> ssize_t { errno = error; return -1; };
       },
       EDQUOT, kDiskWriteError},
      {"write: nothing taken",
       [](PosixCalls& ops) {
         ops.write = [](int, const void*, std::size_t) -> ssize_t { return 0; };
       },
       0, 101},
      {"fsync: I/O error",
       [](PosixCalls& ops) { ops.fsync = [](int) { errno = error; return -1; }; }, EIO,
       kHardwareFailure},
      {"close: I/O error",
       [](PosixCalls& ops) {
         ops.close = [](int fd) {
           RealPosixCalls().close(fd);
           errno = error;
           return -1;
         };
       },
       EIO, kHardwareFailure},
      {"read: I/O error",
       [](PosixCalls& ops) {
         ops.read = [](int, void*, std::size_t) -> ssize_t { errno = error; return -1; };
       },
       EIO, kHardwareFailure},
      {"looking up a name: no permission",
       [](PosixCalls& ops) {
         ops.fstatat = [](int, const char*, struct stat*, int) { errno = error; return -1; };
       },
       EACCES, kFileAccessDenied},
      {"rename: no permission",
       [](PosixCalls& ops) {
         ops.renameat = [](int, const char*, int, const char*) { errno = error; return -1; };
       },
       EPERM, kFileAccessDenied},
      {"folder sync after the rename: I/O error",
       [](PosixCalls& ops) {
         ops.fsync = [](int fd) {
           if (!IsFolder(fd)) return RealPosixCalls().fsync(fd);
           errno = error;
           return -1;
         };
       },
       EIO, kHardwareFailure},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write("zelvara.ini", "old\r\n");
    Posix() = RealPosixCalls();
    c.inject(Posix());
    error = c.hostError;
    testing::internal::CaptureStdout();
    std::optional<int> exit = ExitCodeOf([] { ReplaceSettings("new\r\n"); });
    std::string output = testing::internal::GetCapturedStdout();
    Posix() = RealPosixCalls();
    EXPECT_EQ(exit, c.code) << output;
    std::string kept = dir.Read("zelvara.ini");
    EXPECT_TRUE(kept == "old\r\n" || kept == "new\r\n") << kept;
    EXPECT_FALSE(dir.Exists(kTemporaryFile)) << "the failed replacement left its file";
  }
}

// The host's own failure to keep the replaced file (the page's storage full) is the program's.
TEST_F(HostFault, AFailureToStoreTheReplacedFileGivesItsNumber) {
  dir.Write("zelvara.ini", "old\r\n");
  HostFiles().finishReplacement = [](HostFile file) {
    RealHostFiles().finishReplacement(file);
    return static_cast<int>(kDiskWriteError);
  };
  testing::internal::CaptureStdout();
  EXPECT_EQ(ExitCodeOf([] { ReplaceSettings("new\r\n"); }), kDiskWriteError);
  EXPECT_TRUE(testing::internal::GetCapturedStdout().starts_with("Runtime error 101 at "));
}

TEST_F(HostFault, AReplacementOnAReadOnlyFileSystemKeepsTheFile) {
  dir.Write("hiscore.dat", "table");
  Posix().renameat = [](int, const char*, int, const char*) {
    errno = EROFS;
    return -1;
  };
  testing::internal::CaptureStdout();
  EXPECT_EQ(ExitCodeOf([] { ReplaceWholeFile("hiscore.dat", "new"); }), kDiskWriteProtected);
  EXPECT_TRUE(testing::internal::GetCapturedStdout().starts_with("Runtime error 150 at "));
  EXPECT_EQ(dir.Read("hiscore.dat"), "table");
}

TEST_F(HostFault, ReplacingAFileSyncsItBeforeTheRenameAndTheFolderAfterIt) {
  PosixCalls& ops = Posix();
  calls.clear();
  ops.openat = [](int folder, const char* path, int flags, int mode) {
    calls.push_back(std::string("open ") + path);
    return RealPosixCalls().openat(folder, path, flags, mode);
  };
  ops.write = [](int fd, const void* bytes, std::size_t count) {
    calls.push_back("write");
    return RealPosixCalls().write(fd, bytes, count);
  };
  ops.fsync = [](int fd) {
    calls.push_back(IsFolder(fd) ? "sync folder" : "fsync");
    return RealPosixCalls().fsync(fd);
  };
  ops.close = [](int fd) {
    calls.push_back(IsFolder(fd) ? "close folder" : "close");
    return RealPosixCalls().close(fd);
  };
  ops.renameat = [](int from, const char* fromName, int to, const char* toName) {
    calls.push_back(std::string("rename ") + fromName + " " + toName);
    return RealPosixCalls().renameat(from, fromName, to, toName);
  };
  dir.Write("zelvara.ini", "old\r\n");
  TextFile out;
  RewriteReplacement(out, "zelvara.ini");
  WriteLn(out, "one");
  WriteLn(out, "two");
  Close(out);
  ReplaceFile(out);
  EXPECT_EQ(calls, (std::vector<std::string>{"open .", "open zelvara.tmp", "write", "fsync",
                                             "close", "rename zelvara.tmp zelvara.ini",
                                             "sync folder", "close folder"}));
  EXPECT_EQ(dir.Read("zelvara.ini"), "one\r\ntwo\r\n");
  EXPECT_FALSE(dir.Exists("zelvara.tmp"));
}

// What someone else swaps in while a replacement runs takes no file's place: another file renamed
// over the temporary one once it is written is refused, and a link put at the file's name while
// the temporary file is made is replaced itself, never the file it points to.
TEST_F(HostFault, NothingSwappedInDuringAReplacementTakesTheFilesPlace) {
  const struct {
    const char* what;
    void (*inject)(PosixCalls&);
    std::optional<int> code;
    const char* settings;  // what zelvara.ini holds afterwards
  } cases[] = {
      {"another file renamed over the temporary one",
       [](PosixCalls& ops) {
         ops.fsync = [](int fd) {
           if (!IsFolder(fd)) std::rename("planted.txt", "zelvara.tmp");
           return RealPosixCalls().fsync(fd);
         };
       },
       kFileAccessDenied, "old\r\n"},
      {"a link put at the file while the temporary file is made",
       [](PosixCalls& ops) {
         ops.openat = [](int folder, const char* path, int flags, int mode) {
           const int fd = RealPosixCalls().openat(folder, path, flags, mode);
           if (std::string_view(path) == "zelvara.tmp") {
             std::remove("zelvara.ini");
             if (symlink("outside/victim.txt", "zelvara.ini") != 0) std::abort();
           }
           return fd;
         };
       },
       std::nullopt, "new\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write("zelvara.ini", "old\r\n");
    dir.Write("planted.txt", "planted");
    dir.Write("outside/victim.txt", "victim");
    c.inject(Posix());
    testing::internal::CaptureStdout();
    const std::optional<int> code = ExitCodeOf([] { ReplaceSettings("new\r\n"); });
    testing::internal::GetCapturedStdout();
    Posix() = RealPosixCalls();
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(dir.Read("outside/victim.txt"), "victim");
    struct stat st {};
    ASSERT_EQ(lstat("zelvara.ini", &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(dir.Read("zelvara.ini"), c.settings);
    std::remove("planted.txt");
    std::remove("zelvara.tmp");
  }
}

// Ends the process right after the host call that uses up the count.
int callsLeft = 0;
template <typename T>
T CountCall(T result) {
  if (--callsLeft == 0) _exit(77);
  return result;
}

TEST_F(HostFault, ProcessEndingAfterAnyCallLeavesOldOrNewFile) {
  // A child process replaces the file and ends right after its n-th host call, for every n.
  PosixCalls counting = RealPosixCalls();
  counting.openat = [](int folder, const char* path, int flags, int mode) {
    return CountCall(RealPosixCalls().openat(folder, path, flags, mode));
  };
  counting.read = [](int fd, void* bytes, std::size_t count) {
    return CountCall(RealPosixCalls().read(fd, bytes, count));
  };
  counting.write = [](int fd, const void* bytes, std::size_t count) {
    return CountCall(RealPosixCalls().write(fd, bytes, count));
  };
  counting.fsync = [](int fd) { return CountCall(RealPosixCalls().fsync(fd)); };
  counting.close = [](int fd) { return CountCall(RealPosixCalls().close(fd)); };
  counting.unlinkat = [](int folder, const char* path, int flags) {
    return CountCall(RealPosixCalls().unlinkat(folder, path, flags));
  };
  counting.renameat = [](int from, const char* fromName, int to, const char* toName) {
    return CountCall(RealPosixCalls().renameat(from, fromName, to, toName));
  };
  counting.fchmod = [](int fd, mode_t mode) {
    return CountCall(RealPosixCalls().fchmod(fd, mode));
  };
  const std::string oldContent = "[keys]\r\nw\r\n", newContent = std::string(9000, 'n') + "\r\n";
  int cases = 0;
  for (int n = 1;; ++n) {
    dir.Write("zelvara.ini", oldContent);
    chmod("zelvara.ini", 0600);  // so that the new file's mode is set too
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      Posix() = counting;
      callsLeft = n;
      ReplaceSettings(newContent);
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    std::string kept = dir.Read("zelvara.ini");
    EXPECT_TRUE(kept == oldContent || kept == newContent) << "after call " << n;
    ++cases;
    if (WEXITSTATUS(status) == 0) {
      EXPECT_EQ(kept, newContent);
      break;
    }
    ASSERT_EQ(WEXITSTATUS(status), 77);
    ASSERT_LT(n, 100);
  }
  // It did end after each call in turn: the replacement makes ten of them.
  EXPECT_GE(cases, 10);
}

TEST_F(HostFault, ReadingIsBuffered) {
  static int reads;
  reads = 0;
  Posix().read = [](int fd, void* bytes, std::size_t count) {
    ++reads;
    return RealPosixCalls().read(fd, bytes, count);
  };
  dir.Write("big.txt", std::string(20000, 'x'));
  TextFile f;
  Assign(f, "big.txt");
  Reset(f);
  int bytes = 0;
  while (!Eof(f)) {
    ReadChar(f);
    ++bytes;
  }
  Close(f);
  EXPECT_EQ(bytes, 20000);
  EXPECT_LE(reads, 10);
}

// A file that goes on past 1 MiB is refused with error 100 at the read that passes the bound,
// whichever read it is; a file of exactly 1 MiB reads whole.
TEST(DosFileBound, ReadingPast1MiBEndsWithError100) {
  ScratchDir dir;
  constexpr std::size_t kMiB = std::size_t{1} << 20;
  dir.Write("exact.txt", std::string(kMiB, 'x'));
  dir.Write("over.txt", std::string(kMiB + 1, 'x'));
  dir.Write("blanks.txt", std::string(kMiB + 1, ' '));
  EXPECT_EQ(ReadAllBytes("exact.txt").size(), kMiB);
  const auto readAll = [](const char* name, void (*read)(TextFile&)) {
    return [name, read] {
      TextFile f;
      Assign(f, name);
      Reset(f);
      read(f);
    };
  };
  const struct {
    const char* what;
    std::function<void()> read;
  } cases[] = {
      {"whole bytes, one past", [] { ReadAllBytes("over.txt"); }},
      {"a line that does not end in time", readAll("over.txt", [](TextFile& f) { ReadLn(f); })},
      {"lines skipped to the end",
       readAll("over.txt", [](TextFile& f) { while (!Eof(f)) SkipLn(f); })},
      {"characters to the end",
       readAll("over.txt", [](TextFile& f) { while (!Eof(f)) ReadChar(f); })},
      {"blanks before a number that never comes",
       readAll("blanks.txt", [](TextFile& f) { ReadInt(f); })},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::internal::CaptureStdout();
    EXPECT_EQ(ExitCodeOf(c.read), kDiskReadError);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(output.starts_with("Runtime error 100 at ")) << output;
  }
}

// A named pipe whose writer never stops is refused before a byte is read, and the writer then
// sees its reader gone.
TEST(DosFileBound, APipeThatNeverEndsIsRefusedAtOnce) {
  ScratchDir dir;
  ASSERT_EQ(mkfifo("hiscore.dat", 0600), 0);
  const pid_t writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    signal(SIGPIPE, SIG_IGN);
    const int fd = open("hiscore.dat", O_WRONLY);
    const std::string block(4096, 'w');
    while (fd >= 0 && write(fd, block.data(), block.size()) > 0) {
    }
    _exit(0);
  }
  // A reader of our own lets the writer in; once its bytes flow, the game's read begins.
  const int opened = open("hiscore.dat", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(opened, 0);
  pollfd ready{opened, POLLIN, 0};
  ASSERT_EQ(poll(&ready, 1, 10000), 1);
  testing::internal::CaptureStdout();
  EXPECT_EQ(ExitCodeOf([] { ReadAllBytes("hiscore.dat"); }), kFileAccessDenied);
  testing::internal::GetCapturedStdout();
  close(opened);
  int status = 0;
  EXPECT_EQ(waitpid(writer, &status, 0), writer);
}

// Whether another process could take the folder lock right now, without waiting for it.
bool LockFreeForOthers() {
  const pid_t child = fork();
  if (child == 0) {
    const int fd = open(kFolderLockFile, O_RDWR | O_CREAT, 0666);
    _exit(fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A second process waits while the first holds the lock, and the first lets go when it ends, even
// without releasing it, as a game that crashed does.
TEST(FolderLockTest, ASecondProcessWaitsUntilTheHolderEnds) {
  ScratchDir dir;
  int taken[2], ending[2];
  ASSERT_EQ(pipe(taken), 0);
  ASSERT_EQ(pipe(ending), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    FolderLock lock("zelvara.ini");
    if (write(taken[1], "t", 1) != 1) _exit(1);
    usleep(200 * 1000);
    if (write(ending[1], "e", 1) != 1) _exit(1);
    _exit(0);  // the lock is never released by the program
  }
  char c = 0;
  ASSERT_EQ(read(taken[0], &c, 1), 1);
  {
    FolderLock lock("zelvara.ini");
    // The holder said it was ending before this lock was granted.
    fcntl(ending[0], F_SETFL, O_NONBLOCK);
    EXPECT_EQ(read(ending[0], &c, 1), 1) << "the lock was granted while another process held it";
    EXPECT_FALSE(LockFreeForOthers());
  }
  EXPECT_TRUE(LockFreeForOthers());
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  for (int fd : {taken[0], taken[1], ending[0], ending[1]}) close(fd);
}

// Taken again while held (a replacement inside another), the lock neither waits for itself nor
// lets go before the outer one ends.
TEST(FolderLockTest, TakenAgainWhileHeldItHoldsUntilTheOuterOneEnds) {
  ScratchDir dir;
  {
    FolderLock outer("zelvara.ini");
    { FolderLock inner("hiscore.dat"); }
    EXPECT_FALSE(LockFreeForOthers());
  }
  EXPECT_TRUE(LockFreeForOthers());
}

}  // namespace

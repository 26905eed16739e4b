// The DOS error numbers of failed file operations, on the host's own files: every host gives the
// same number for the same failure.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dos/dosfile.h"
#include "dos/system.h"
#include "support/fixtures.h"

namespace {

namespace fs = std::filesystem;

// One failing operation: what is printed when the check fails, the steps to run, and the runtime
// error number they must end with.
struct ErrorCase {
  const char* what;
  std::function<void()> run;
  int code;
};

TEST(DosFile, FailuresEndTheProgramWithTheDosNumber) {
  ScratchDir dir;
  dir.Write("folder/inside.txt", "x");
  dir.Write("file.txt", "x");
  dir.Write("taken.txt", "x");
  dir.Write("locked.txt", "x");
  // Read-only: no write permission on POSIX, the read-only attribute on Windows.
  constexpr auto kWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  fs::permissions("locked.txt", kWrite, fs::perm_options::remove);
  TextFile f;
  // Gives the shared file variable a name and hands it back, so that a case can open or misuse it
  // in a single expression.
  auto assigned = [&f](const char* name) -> TextFile& {
    Assign(f, name);
    return f;
  };
  // Names are written the DOS way, with backslashes and in either case. FOLDER must find the
  // folder made in lower case; otherwise Rewrite would simply create a new file and not fail.
  const std::vector<ErrorCase> cases = {
      {"reset missing file", [&] { Reset(assigned("missing.txt")); }, kFileNotFound},
      {"reset in missing folder", [&] { Reset(assigned("nofolder\\x.txt")); }, kPathNotFound},
      {"reset below a file", [&] { Reset(assigned("file.txt\\x.txt")); }, kPathNotFound},
      {"reset a folder", [&] { Reset(assigned("folder")); }, kFileAccessDenied},
      {"rewrite a folder", [&] { Rewrite(assigned("FOLDER")); }, kFileAccessDenied},
      {"rewrite in missing folder", [&] { Rewrite(assigned("nofolder\\x.txt")); }, kPathNotFound},
      {"replace with a file that began no replacement", [&] { ReplaceFile(assigned("file.txt")); },
       kFileNotOpen},
      {"replace a folder",
       [&] {
         // Either call may be the one that fails; the case fixes only the number the program ends
         // with.
         RewriteReplacement(f, "folder");
         ReplaceFile(f);
       },
       kFileAccessDenied},
      {"replace a read-only file",
       [&] {
         // The new text must not reach the read-only file, whose old content is checked after the
         // loop.
         RewriteReplacement(f, "locked.txt");
         WriteLn(f, "new");
         ReplaceFile(f);
       },
       kFileAccessDenied},
      {"read all of a missing file", [] { ReadAllBytes("missing.txt"); }, kFileNotFound},
      {"read a closed file", [&] { ReadLn(assigned("file.txt")); }, kFileNotOpen},
      {"close a closed file", [&] { Close(assigned("file.txt")); }, kFileNotOpen},
      {"write a file open for reading",
       [&] {
         Reset(assigned("file.txt"));
         WriteLn(f, "x");
       },
       kFileNotOpenForOutput},
      {"read a file open for writing",
       [&] {
         // Asking for the end of the file counts as reading, so it fails on a file opened for
         // writing.
         Rewrite(assigned("new.txt"));
         Eof(f);
       },
       kFileNotOpenForInput},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.what);
    testing::internal::CaptureStdout();
    // A run that does not end the program must not pass: an empty optional equals no error number.
    std::optional<int> exit = ExitCodeOf(c.run);
    // The output is fetched before the checks, because the capture would otherwise swallow their
    // own failure messages.
    std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(exit, c.code);
    char expected[32];
    // The number is padded to three digits, 5 becoming 005. What follows "at" is left open except
    // for the closing full stop and line end.
    std::snprintf(expected, sizeof expected, "Runtime error %03d at ", c.code);
    EXPECT_TRUE(output.starts_with(expected)) << output;
    EXPECT_TRUE(output.ends_with(".\r\n")) << output;
  }
  EXPECT_EQ(dir.Read("file.txt"), "x");
  EXPECT_EQ(dir.Read("taken.txt"), "x");
  EXPECT_EQ(dir.Read("locked.txt"), "x");
  EXPECT_FALSE(dir.Exists(kTemporaryFile)) << "a replacement that failed left its file";
  // Write permission is given back because Windows refuses to delete a read-only file.
  fs::permissions("locked.txt", fs::perms::owner_write, fs::perm_options::add);
}

}  // namespace

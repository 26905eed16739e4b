// How the program ends: normal exit codes, fatal run-time errors, and the command line.
#pragma once

#include <string>
#include <string_view>
#include <version>

// The header may be there without what it declares (clang 14 with GCC 12's library): the feature
// macro says whether std::source_location can be used.
#if defined(__cpp_lib_source_location)
#include <source_location>
using SourceLocation = std::source_location;
#else
// The web build's C++ library has no std::source_location, nor has clang before 15; the
// compiler's own builtins give the two facts the error report uses.
struct SourceLocation {
  static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                          unsigned line = __builtin_LINE()) {
    return {file, line};
  }
  constexpr const char* file_name() const { return file; }
  constexpr unsigned line() const { return lineNumber; }
  const char* file;
  unsigned lineNumber;
};
#endif

// Thrown to end the program; the entry point turns it into the exit code after the platform has
// finished (the headless screenshot is written then). Tests catch it to observe an ending.
struct ProgramExit {
  int code;
};

// Called first by the entry point; each host has its own (host/<family>/). Standard input, output
// and error that the program was started without are opened on the null device, so that no file
// the program opens takes their place and gets its messages; a closed pipe on standard output
// does not end the program by a signal, so that it ends with its own exit code; and standard
// output takes bytes as they are, so that the run-time error's line ends in CR LF everywhere. The
// installed game on Windows also moves into the player's own folder there.
void PrepareProcess();

// Ends the program with the given exit code (0 normal end, 1 no graphics, 255 Ctrl-Break).
[[noreturn]] void Halt(int code);

// The numbers of the run-time errors, each also the exit code of the program it ends. The file
// layer gives them all: the DOS error numbers of a failed host call, and the Pascal run-time's for
// a read too far, a file used in the wrong state and a bad whole number.
enum RunErrorNumber : int {
  kFileNotFound = 2,             // no such file
  kPathNotFound = 3,             // no such folder
  kTooManyOpenFiles = 4,
  kFileAccessDenied = 5,         // no permission, a folder, a pipe, a device or a read-only
                                 // file, or a name taken
  kLockViolation = 33,           // the folder lock held by another program past its bound
  kDiskReadError = 100,          // a file read past 1 MiB
  kDiskWriteError = 101,         // no space
  kFileNotOpen = 103,
  kFileNotOpenForInput = 104,
  kFileNotOpenForOutput = 105,
  kInvalidNumericFormat = 106,   // no whole number where one is read
  kDiskWriteProtected = 150,     // a read-only file system
  kHardwareFailure = 162,        // any other device fault
};

// The fatal error report: writes "Runtime error NNN at SSSS:OOOO." and CR LF to standard output and
// ends the program with the error number as its exit code. The location is taken from the source
// line that detected the failure (in the file layer for file errors), so that different checks
// can be told apart.
[[noreturn]] void RunError(RunErrorNumber code, SourceLocation where = SourceLocation::current());

// A run-time error about a file: the same report, after one line on standard error that names the
// file and what went wrong in plain words, for the player who has to mend it, such as
// "zelvara: cannot open lng\english.hlp: no such file". Standard output and the exit code stay
// as RunError gives them.
[[noreturn]] void RunError(RunErrorNumber code, std::string_view action, std::string_view file,
                           std::string_view reason,
                           SourceLocation where = SourceLocation::current());
// The line on standard error alone, for a file whose failure is no run-time error (the driver
// file: the screen then does not open).
void SayCannot(std::string_view action, std::string_view file, std::string_view reason);
// The DOS error number of a failed host call in plain words: "no such file", "permission denied".
std::string_view ErrorInWords(int code);

// The command line as the program was started with it.
void SetCommandLine(int argc, const char* const* argv);
// ParamStr(1) is the first run of characters above 32 of the command line, empty if none.
std::string ParamStr(int index);

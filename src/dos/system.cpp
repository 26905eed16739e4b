// How the program ends, the fatal error report, and the command line.
#include "dos/system.h"

#include <cstdio>
#include <vector>

namespace {
std::vector<std::string> commandLine;

// A stable 16-bit number for a source file, so that the reported location names it.
unsigned FileSegment(const char* file) {
  unsigned hash = 0;
  for (const char* c = file; *c != '\0'; ++c) hash = hash * 31 + static_cast<unsigned char>(*c);
  return hash & 0xFFFFu;
}

// "Runtime error NNN at SSSS:OOOO." and CR LF on standard output.
void Report(RunErrorNumber code, SourceLocation where) {
  std::printf("Runtime error %03d at %04X:%04X.\r\n", code, FileSegment(where.file_name()),
              static_cast<unsigned>(where.line()) & 0xFFFFu);
  std::fflush(stdout);
}
}  // namespace

void Halt(int code) { throw ProgramExit{code}; }

void RunError(RunErrorNumber code, SourceLocation where) {
  Report(code, where);
  Halt(code);
}

void SayCannot(std::string_view action, std::string_view file, std::string_view reason) {
  std::fprintf(stderr, "zelvara: cannot %.*s %.*s: %.*s\n", static_cast<int>(action.size()),
               action.data(), static_cast<int>(file.size()), file.data(),
               static_cast<int>(reason.size()), reason.data());
  std::fflush(stderr);
}

void RunError(RunErrorNumber code, std::string_view action, std::string_view file,
              std::string_view reason, SourceLocation where) {
  Report(code, where);
  SayCannot(action, file, reason);
  Halt(code);
}

std::string_view ErrorInWords(int code) {
  switch (code) {
    case kFileNotFound: return "no such file";
    case kPathNotFound: return "no such folder";
    case kTooManyOpenFiles: return "too many open files";
    case kFileAccessDenied: return "permission denied";
    case kLockViolation: return "another program holds the lock";
    case kDiskWriteError: return "the disk is full";
    case kDiskWriteProtected: return "the file system is read-only";
    default: return "the device failed";
  }
}

void SetCommandLine(int argc, const char* const* argv) {
  // A DOS program is given one command line; the Pascal run-time split it at characters of code
  // 32 and below.
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += argv[i];
  }
  commandLine.clear();
  std::string word;
  for (char c : line) {
    if (static_cast<unsigned char>(c) <= 32) {
      if (!word.empty()) commandLine.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) commandLine.push_back(word);
}

std::string ParamStr(int index) {
  if (index < 1 || index > static_cast<int>(commandLine.size())) return {};
  return commandLine[index - 1];
}

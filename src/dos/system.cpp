// How the program ends, the fatal error report, and the command line.
#include "dos/system.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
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

std::string ErrorInWords(int error) {
  switch (error) {
    case ENOENT: return "no such file";
    case ENOTDIR: return "no such folder";
    case EMFILE:
    case ENFILE: return "too many open files";
    case EACCES:
    case EPERM: return "permission denied";
    case EISDIR: return "it is a folder";
    case ENOTEMPTY: return "a folder that holds files is in its place";
    case EEXIST: return "the name is taken";
    case ELOOP: return "a link that is not followed";
    case ENOSPC: return "the disk is full";
    case EROFS: return "the file system is read-only";
    default: {
      std::string words = std::strerror(error);
      if (!words.empty()) words[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(words[0])));
      return words;
    }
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

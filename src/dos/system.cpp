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
}  // namespace

void Halt(int code) { throw ProgramExit{code}; }

void RunError(RunErrorNumber code, SourceLocation where) {
  std::printf("Runtime error %03d at %04X:%04X.\r\n", code, FileSegment(where.file_name()),
              static_cast<unsigned>(where.line()) & 0xFFFFu);
  std::fflush(stdout);
  Halt(code);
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

// TEMPORARY stand-ins until the DOS file layer lands.
#include "platform/dosdir.h"
#include "platform/dosfile.h"
#include "platform/system.h"
// Answers the file layer's calls without touching a file. Opening for reading ends the program
// with run-time error 2 and opening for writing with 5, both by the exception that Halt throws.
// Reads give empty text, zero or the end mark, and writes are dropped.
struct TextFile::State {};
TextFile::TextFile() = default;
TextFile::~TextFile() = default;
int DosError = 0;
void Assign(TextFile&, const std::string&) {}
void AssignMemory(TextFile&, std::string&) {}
void Reset(TextFile&) { RunError(2); }
void Rewrite(TextFile&) { RunError(5); }
void Close(TextFile&) {}
std::string ReadLn(TextFile&) { return {}; }
void SkipLn(TextFile&) {}
// 26 is Ctrl-Z, the end-of-text character, which agrees with Eof being true.
std::uint8_t ReadChar(TextFile&) { return 26; }
std::int32_t ReadInt(TextFile&) { return 0; }
bool Eof(TextFile&) { return true; }
void Write(TextFile&, std::string_view) {}
void Write(TextFile&, std::int32_t) {}
void WriteLn(TextFile&, std::string_view) {}
void Erase(TextFile&) {}
void Rename(TextFile&, const std::string&) {}
void ReplaceFile(TextFile&, const std::string&) {}
std::string ReadAllBytes(const std::string&) { return {}; }
std::string HostPath(const std::string& n) { return n; }
// 18 is DOS's "no more files", so a search ends before its first entry.
void FindFirst(const std::string&, std::uint8_t, SearchRec&) { DosError = 18; }
void FindNext(SearchRec&) { DosError = 18; }

// Text files the way DOS saw them: line rules, error numbers, and DOS names on the host.
#include "dos/dosfile.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

#include "dos/dosname.h"
#include "dos/hostfs.h"
#include "dos/system.h"

namespace {
constexpr std::size_t kBufferSize = 4096;
// No settings, language, help or hiscore file comes near this; a file that goes on past it (a
// link to an endless device, a pipe that never ends) is refused with the read error instead of
// being read forever.
constexpr std::size_t kMaxReadSize = std::size_t{1} << 20;
constexpr int kPhysicalEnd = -1;   // no byte left at all

enum class Mode { kClosed, kInput, kOutput };
}  // namespace

struct TextFile::State {
  std::string name;               // the DOS name, when on disk
  std::string* memory = nullptr;  // the string, when in memory
  Mode mode = Mode::kClosed;
  HostFile file = kNoHostFile;
  // A replacement under way: the file written is the temporary one, and `replaced` the host path
  // of the file it is to replace, resolved once when the replacement began.
  bool replacement = false;
  std::string replaced;
  std::string target;  // its name, as the caller gave it
  std::string buffer;        // input read ahead, or output not yet written (disk files)
  std::size_t position = 0;  // the next input byte, in `buffer` or in `*memory`
  bool physicalEnd = false;  // the host has reported the end
  std::size_t bytesRead = 0;  // from the host since the file was opened
};

namespace {

// A host call that failed on a file ends the program with its error number, and the line on
// standard error names the file as `shown` (its DOS name, where the file layer has one).
void Check(int error, std::string_view action, std::string_view shown,
           SourceLocation where = SourceLocation::current()) {
  if (error != 0) RunError(static_cast<RunErrorNumber>(error), action, shown, ErrorInWords(error), where);
}

// The name of a file in the line on standard error: its DOS name, or, for a file in memory, the
// name it was given, if any.
std::string Shown(const TextFile::State& s) { return s.name.empty() ? "a file in memory" : s.name; }

TextFile::State& ForReading(TextFile& f) {
  TextFile::State& s = *f.state;
  if (s.mode == Mode::kClosed) RunError(kFileNotOpen, "read", Shown(s), "it is not open");
  if (s.mode != Mode::kInput) RunError(kFileNotOpenForInput, "read", Shown(s), "it is open for writing");
  return s;
}

TextFile::State& ForWriting(TextFile& f) {
  TextFile::State& s = *f.state;
  if (s.mode == Mode::kClosed) RunError(kFileNotOpen, "write", Shown(s), "it is not open");
  if (s.mode != Mode::kOutput) RunError(kFileNotOpenForOutput, "write", Shown(s), "it is open for reading");
  return s;
}

// The next input byte without taking it, or kPhysicalEnd.
int Peek(TextFile::State& s) {
  if (s.memory != nullptr) {
    return s.position < s.memory->size() ? static_cast<unsigned char>((*s.memory)[s.position])
                                         : kPhysicalEnd;
  }
  if (s.position == s.buffer.size() && !s.physicalEnd) {
    s.buffer.resize(kBufferSize);
    std::size_t count = 0;
    if (const int error = HostFiles().read(s.file, s.buffer.data(), kBufferSize, count)) {
      s.buffer.clear();
      s.position = 0;
      Check(error, "read", s.name);
    }
    s.bytesRead += count;
    if (s.bytesRead > kMaxReadSize) {
      s.buffer.clear();
      s.position = 0;
      RunError(kDiskReadError, "read", s.name, "it is longer than 1 MiB, which no file of the game is");
    }
    s.buffer.resize(count);
    s.position = 0;
    s.physicalEnd = count == 0;
  }
  return s.position < s.buffer.size() ? static_cast<unsigned char>(s.buffer[s.position])
                                      : kPhysicalEnd;
}

// Takes the byte that Peek showed and shows the one after it.
int Next(TextFile::State& s) {
  ++s.position;
  return Peek(s);
}

void Flush(TextFile::State& s) {
  if (s.buffer.empty()) return;
  const std::string bytes = std::move(s.buffer);
  s.buffer.clear();
  Check(HostFiles().write(s.file, bytes.data(), bytes.size()), "write", s.name);
}

void Put(TextFile& f, std::string_view bytes) {
  TextFile::State& s = ForWriting(f);
  if (s.memory != nullptr) {
    s.memory->append(bytes);
    return;
  }
  s.buffer.append(bytes);
  if (s.buffer.size() >= kBufferSize) Flush(s);
}

// Drops the host's file: a replacement not finished is abandoned, its temporary file removed.
void Drop(TextFile::State& s) {
  const HostFile file = std::exchange(s.file, kNoHostFile);
  if (file == kNoHostFile) return;
  if (s.replacement) {
    HostFiles().abandonReplacement(file);
  } else {
    HostFiles().close(file);
  }
}

// A replacement's file stays with the host when it is closed: ReplaceFile renames it.
void CloseOpenFile(TextFile::State& s) {
  if (s.memory == nullptr) {
    if (s.mode == Mode::kOutput) Flush(s);
    s.mode = Mode::kClosed;
    if (!s.replacement) Check(HostFiles().close(std::exchange(s.file, kNoHostFile)), "write", s.name);
  }
  s.mode = Mode::kClosed;
}

HostEntry LookUp(const std::string& hostPath) {
  HostEntry entry;
  Check(HostFiles().lookUp(hostPath.c_str(), entry), "look up", hostPath);
  return entry;
}

// DOS refused to write over or erase a read-only file. The mode bits decide, so that this holds
// for the superuser too, and a player who locks the settings or the hiscores keeps them.
bool IsReadOnlyFile(const std::string& hostPath) {
  const HostEntry entry = LookUp(hostPath);
  return entry.kind == EntryKind::kFile && entry.readOnly;
}

void StartBuffers(TextFile::State& s) {
  s.buffer.clear();
  s.position = 0;
  s.physicalEnd = false;
  s.bytesRead = 0;
}

void Open(TextFile& f, Mode mode) {
  TextFile::State& s = *f.state;
  if (s.mode != Mode::kClosed) CloseOpenFile(s);
  Drop(s);
  s.replacement = false;
  StartBuffers(s);
  if (s.memory != nullptr) {
    if (mode == Mode::kOutput) s.memory->clear();
    s.mode = mode;
    return;
  }
  const std::string hostPath = HostPath(s.name);
  const HostEntry entry = LookUp(hostPath);
  const std::string_view action = mode == Mode::kInput ? "open" : "write";
  if (entry.kind == EntryKind::kFolder) RunError(kFileAccessDenied, action, s.name, "it is a folder");
  if (mode == Mode::kInput && entry.kind == EntryKind::kOther) {
    RunError(kFileAccessDenied, action, s.name, "it is not a plain file (a pipe or a device)");
  }
  if (mode == Mode::kOutput && entry.kind == EntryKind::kFile && entry.readOnly) {
    RunError(kFileAccessDenied, action, s.name, "the file is read-only");
  }
  Check(mode == Mode::kInput ? HostFiles().openToRead(hostPath.c_str(), s.file)
                             : HostFiles().openToWrite(hostPath.c_str(), s.file),
        action, s.name);
  s.mode = mode;
}

// The host path of the file that a host path stands for: the path itself, or, when it is a link,
// the file at the end of its links, so that a replacement renames over that file and keeps the
// link. A link that leads nowhere stands for itself; another's link is refused.
std::string Resolved(const std::string& hostPath, std::string_view shown) {
  std::string resolved;
  const int error = HostFiles().resolveLink(hostPath.c_str(), resolved);
  if (error == kFileAccessDenied) {
    RunError(kFileAccessDenied, "follow the link", shown, "another user made it");
  }
  Check(error, "follow the link", shown);
  return resolved;
}

// The folder that holds a host path: "." for a bare name.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The bytes of the current line from the current position to its end or to the end of what is
// read ahead, whichever comes first; empty at the line end, at 26 and at the physical end.
std::string_view LineRun(TextFile::State& s) {
  if (Peek(s) == kPhysicalEnd) return {};
  const std::string_view ahead =
      std::string_view(s.memory != nullptr ? *s.memory : s.buffer).substr(s.position);
  // One pass over the bytes, each compared with the two stops (find_first_of searches the stops
  // anew at every byte).
  const auto stop = std::find_if(ahead.begin(), ahead.end(), [](char c) {
    return c == '\r' || c == static_cast<char>(kEndOfText);
  });
  return ahead.substr(0, static_cast<std::size_t>(stop - ahead.begin()));
}

// Past the line end at the current position: a CR, and an LF right after it.
void PassLineEnd(TextFile::State& s) {
  if (Peek(s) == '\r' && Next(s) == '\n') Next(s);
}

int DigitValue(int c, int base) {
  int value = c >= '0' && c <= '9'   ? c - '0'
              : c >= 'a' && c <= 'f' ? c - 'a' + 10
              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                     : 99;
  return value < base ? value : -1;
}

}  // namespace

TextFile::TextFile() : state(std::make_unique<State>()) {}

// A file still open at the end loses what it had not written out, as it did under DOS; a
// replacement not finished leaves no temporary file.
TextFile::~TextFile() { Drop(*state); }

// A file still open when it is assigned anew is dropped, and what it had not written is lost.
void Assign(TextFile& f, const std::string& name) {
  Drop(*f.state);
  *f.state = TextFile::State{};
  f.state->name = name;
}

void AssignMemory(TextFile& f, std::string& buffer, const std::string& name) {
  Drop(*f.state);
  *f.state = TextFile::State{};
  f.state->memory = &buffer;
  f.state->name = name;
}

void Reset(TextFile& f) { Open(f, Mode::kInput); }
void Rewrite(TextFile& f) { Open(f, Mode::kOutput); }

void Close(TextFile& f) {
  if (f.state->mode == Mode::kClosed) RunError(kFileNotOpen, "close", Shown(*f.state), "it is not open");
  CloseOpenFile(*f.state);
}

std::string ReadLn(TextFile& f) {
  TextFile::State& s = ForReading(f);
  std::string line;
  for (std::string_view run = LineRun(s); !run.empty(); run = LineRun(s)) {
    line.append(run.substr(0, kMaxStringLength - std::min(line.size(), kMaxStringLength)));
    s.position += run.size();
  }
  PassLineEnd(s);
  return line;
}

void SkipLn(TextFile& f) {
  TextFile::State& s = ForReading(f);
  for (std::string_view run = LineRun(s); !run.empty(); run = LineRun(s)) {
    s.position += run.size();
  }
  PassLineEnd(s);
}

// A 26 ends the file for this read as for the others: it is returned and not passed, so a key or a
// help text read a character at a time ends there, where Eof says the file ends.
std::uint8_t ReadChar(TextFile& f) {
  TextFile::State& s = ForReading(f);
  int c = Peek(s);
  if (c == kPhysicalEnd || c == kEndOfText) return kEndOfText;
  Next(s);
  return static_cast<std::uint8_t>(c);
}

std::int32_t ReadInt(TextFile& f) {
  TextFile::State& s = ForReading(f);
  int c = Peek(s);
  while (c != kPhysicalEnd && c != kEndOfText && c <= ' ') c = Next(s);
  if (c == kPhysicalEnd || c == kEndOfText) return 0;
  bool negative = c == '-';
  if (c == '-' || c == '+') c = Next(s);
  int base = 10;
  if (c == '$') {
    base = 16;
    c = Next(s);
  }
  const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
  std::int64_t value = 0;
  bool anyDigit = false;
  constexpr std::string_view kAction = "read a whole number from";
  for (; c != kPhysicalEnd && c > ' '; c = Next(s)) {
    int digit = DigitValue(c, base);
    if (digit < 0) RunError(kInvalidNumericFormat, kAction, Shown(s), "a character that is no digit");
    value = value * base + digit;
    if (value > limit) RunError(kInvalidNumericFormat, kAction, Shown(s), "a number past 32 bits");
    anyDigit = true;
  }
  if (!anyDigit) RunError(kInvalidNumericFormat, kAction, Shown(s), "a sign without digits");
  return static_cast<std::int32_t>(negative ? -value : value);
}

bool Eof(TextFile& f) {
  int c = Peek(ForReading(f));
  return c == kPhysicalEnd || c == kEndOfText;
}

void Write(TextFile& f, std::string_view text) { Put(f, text); }
void Write(TextFile& f, char c) { Put(f, std::string_view(&c, 1)); }
void Write(TextFile& f, std::int32_t number) { Put(f, std::to_string(number)); }

void WriteLn(TextFile& f, std::string_view text) {
  Put(f, text);
  Put(f, "\r\n");
}

void RefuseReadOnly(const std::string& name) {
  if (IsReadOnlyFile(HostPath(name))) {
    RunError(kFileAccessDenied, "replace", name, "the file is read-only");
  }
}

namespace {
// Opens f to write the replacement of the file at the host path, named as `shown`.
void BeginReplacement(TextFile& f, const std::string& hostPath, const std::string& shown) {
  Assign(f, kTemporaryFile);
  TextFile::State& s = *f.state;
  s.replaced = Resolved(hostPath, shown);
  s.target = shown;
  Check(HostFiles().beginReplacement(s.replaced.c_str(), kTemporaryFile, s.file), "create",
        kTemporaryFile);
  s.replacement = true;
  s.mode = Mode::kOutput;
}

void ReplaceWhole(const std::string& hostPath, const std::string& shown, std::string_view bytes) {
  FolderLock lock(hostPath);
  TextFile temporary;
  BeginReplacement(temporary, hostPath, shown);
  Write(temporary, bytes);
  ReplaceFile(temporary);
}
}  // namespace

void RewriteReplacement(TextFile& f, const std::string& target) {
  BeginReplacement(f, HostPath(target), target);
}

// A read-only file is not replaced, as DOS refused to erase it.
void ReplaceFile(TextFile& f) {
  TextFile::State& s = *f.state;
  if (!s.replacement) RunError(kFileNotOpen, "replace", Shown(s), "it is not open");
  if (s.mode != Mode::kClosed) CloseOpenFile(s);
  if (IsReadOnlyFile(s.replaced)) RunError(kFileAccessDenied, "replace", s.target, "the file is read-only");
  s.replacement = false;
  Check(HostFiles().finishReplacement(std::exchange(s.file, kNoHostFile)), "replace", s.target);
}

void ReplaceWholeFile(const std::string& target, std::string_view bytes) {
  ReplaceWhole(HostPath(target), target, bytes);
}

void ReplaceHostFile(const std::string& path, std::string_view bytes) {
  ReplaceWhole(path, path, bytes);
}

void CheckReplaceable(const std::string& target) {
  RefuseReadOnly(target);
  FolderLock lock(target);
  TextFile probe;
  RewriteReplacement(probe, target);
  Check(HostFiles().abandonReplacement(std::exchange(probe.state->file, kNoHostFile)), "clear",
        kTemporaryFile);
}

std::string ReadAllBytes(const std::string& name) {
  TextFile f;
  Assign(f, name);
  Reset(f);
  TextFile::State& s = *f.state;
  std::string bytes;
  while (Peek(s) != kPhysicalEnd) {
    bytes.append(s.buffer, s.position);
    s.position = s.buffer.size();
  }
  Close(f);
  return bytes;
}

namespace {
// The folders locked, each with the number of FolderLocks that hold it: a lock file opened twice
// would lock against itself.
struct HeldFolder {
  std::string folder;
  HostFile lock = kNoHostFile;
  int holders = 0;
};
std::vector<HeldFolder> heldFolders;

std::vector<HeldFolder>::iterator FindHeld(const std::string& folder) {
  return std::find_if(heldFolders.begin(), heldFolders.end(),
                      [&folder](const HeldFolder& held) { return held.folder == folder; });
}

LockWaitPause lockWaitPause = nullptr;

bool PauseBeforeNextTry(int milliseconds) {
  if (lockWaitPause != nullptr) return lockWaitPause(milliseconds);
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  return true;
}

// Tries the lock again and again instead of one blocking wait, so that the program stays
// responsive (the window drawn, Ctrl+Break and the signals answered) and gives up at the bound.
// A replacement takes milliseconds, so the first tries come fast.
HostFile WaitForLock(const std::string& folder) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(kFolderLockWaitSeconds);
  HostFile lock = kNoHostFile;
  for (int pause = 1;; pause = std::min(pause * 2, 50)) {
    const int error = HostFiles().lockFolder(folder.c_str(), kFolderLockFile, lock);
    if (error == 0) return lock;
    const bool waiting = error == kLockViolation && Clock::now() < giveUp;
    if (waiting && PauseBeforeNextTry(pause)) continue;
    if (lock != kNoHostFile) HostFiles().unlockFolder(lock);
    if (waiting) Halt(255);
    constexpr std::string_view kAction = "lock the folder with";
    if (error == kLockViolation) {
      RunError(kLockViolation, kAction, kFolderLockFile,
               "another program has held the lock for " + std::to_string(kFolderLockWaitSeconds) +
                   " seconds");
    }
    Check(error, kAction, kFolderLockFile);
  }
}

void Release(const std::string& folder) {
  const auto held = FindHeld(folder);
  if (held != heldFolders.end() && --held->holders == 0) {
    HostFiles().unlockFolder(held->lock);
    heldFolders.erase(held);
  }
}
}  // namespace

void SetLockWaitPause(LockWaitPause pause) { lockWaitPause = pause; }

// The game folder first, then the folder of the file, so that two games always lock in the same
// order.
FolderLock::FolderLock(const std::string& file) {
  holds_.Hold(".");
  const std::string folder = FolderOf(Resolved(file, file));
  if (folder != ".") holds_.Hold(folder);
}

void FolderLock::Holds::Hold(const std::string& folder) {
  auto held = FindHeld(folder);
  if (held == heldFolders.end()) {
    const HostFile lock = WaitForLock(folder);
    heldFolders.push_back({folder, lock, 0});
    held = heldFolders.end() - 1;
  }
  ++held->holders;
  folders.push_back(folder);
}

FolderLock::Holds::~Holds() {
  for (const std::string& folder : folders) Release(folder);
}

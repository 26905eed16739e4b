// Text files the way DOS saw them: line rules, error numbers, and DOS names on the host.
#include "platform/dosfile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "platform/hostfs.h"
#include "platform/system.h"

namespace {
constexpr std::size_t kBufferSize = 4096;
constexpr int kPhysicalEnd = -1;   // no byte left at all
// The Pascal run-time's numbers for a file used in the wrong state.
constexpr int kFileNotOpen = 103, kNotOpenForInput = 104, kNotOpenForOutput = 105;

enum class Mode { kClosed, kInput, kOutput };
}  // namespace

struct TextFile::State {
  std::string name;               // the DOS name, when on disk
  std::string* memory = nullptr;  // the string, when in memory
  Mode mode = Mode::kClosed;
  int fd = -1;
  std::string hostPath;      // what the name stood for when the file was opened
  std::string buffer;        // input read ahead, or output not yet written (disk files)
  std::size_t position = 0;  // the next input byte, in `buffer` or in `*memory`
  bool physicalEnd = false;  // read() has reported the end
};

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return UpperAscii(x) == UpperAscii(y);
         });
}

bool EntryExists(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

// The folder part of a host path exists (the current directory always does).
bool FolderOfExists(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return true;
  std::string folder = slash == 0 ? "/" : path.substr(0, slash);
  struct stat st {};
  return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int DosErrorNumber(int error, const std::string& path) {
  switch (error) {
    case ENOENT: return FolderOfExists(path) ? 2 : 3;
    case ENOTDIR: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM:
    case EISDIR: return 5;
    case ENOSPC:
    case EDQUOT: return 101;
    case EROFS: return 150;
    default: return 162;
  }
}

[[noreturn]] void FailHost(int error, const std::string& path,
                           SourceLocation where = SourceLocation::current()) {
  RunError(DosErrorNumber(error, path), where);
}

// Of the names in `folder`, the first in byte order that differs from `part` only in letter case.
std::string MatchIgnoringCase(const std::string& folder, const std::string& part) {
  std::string best;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    std::string name = it->path().filename().string();
    if (SameIgnoringCase(name, part) && (best.empty() || name < best)) best = name;
  }
  return best;
}

TextFile::State& Input(TextFile& f) {
  TextFile::State& s = *f.state;
  if (s.mode == Mode::kClosed) RunError(kFileNotOpen);
  if (s.mode != Mode::kInput) RunError(kNotOpenForInput);
  return s;
}

TextFile::State& Output(TextFile& f) {
  TextFile::State& s = *f.state;
  if (s.mode == Mode::kClosed) RunError(kFileNotOpen);
  if (s.mode != Mode::kOutput) RunError(kNotOpenForOutput);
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
    ssize_t count;
    do {
      count = HostFiles().read(s.fd, s.buffer.data(), kBufferSize);
    } while (count < 0 && errno == EINTR);
    if (count < 0) {
      int error = errno;
      s.buffer.clear();
      s.position = 0;
      FailHost(error, s.hostPath);
    }
    s.buffer.resize(static_cast<std::size_t>(count));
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
  std::size_t done = 0;
  while (done < s.buffer.size()) {
    ssize_t count = HostFiles().write(s.fd, s.buffer.data() + done, s.buffer.size() - done);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) FailHost(errno, s.hostPath);
    if (count == 0) RunError(101);  // nothing more fits
    done += static_cast<std::size_t>(count);
  }
  s.buffer.clear();
}

void Put(TextFile& f, std::string_view bytes) {
  TextFile::State& s = Output(f);
  if (s.memory != nullptr) {
    s.memory->append(bytes);
    return;
  }
  s.buffer.append(bytes);
  if (s.buffer.size() >= kBufferSize) Flush(s);
}

void CloseOpenFile(TextFile::State& s) {
  if (s.memory == nullptr) {
    if (s.mode == Mode::kOutput) {
      Flush(s);
      // The data must be on the disk before a replacement by rename can be trusted. Files that
      // cannot be synced at all (devices, pipes) say EINVAL; they have nothing to lose.
      if (HostFiles().fsync(s.fd) != 0 && errno != EINVAL) FailHost(errno, s.hostPath);
    }
    int fd = s.fd;
    s.fd = -1;
    s.mode = Mode::kClosed;
    // The descriptor is gone even when close() fails; an interrupted close lost nothing.
    if (HostFiles().close(fd) != 0 && errno != EINTR) FailHost(errno, s.hostPath);
  }
  s.mode = Mode::kClosed;
}

// DOS refused to write over or erase a read-only file. The mode bits decide, so that this holds
// for the superuser too, and a player who locks the settings or the hiscores keeps them.
bool IsReadOnlyFile(const std::string& hostPath) {
  struct stat st {};
  return stat(hostPath.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0;
}

void Open(TextFile& f, Mode mode) {
  TextFile::State& s = *f.state;
  if (s.mode != Mode::kClosed) CloseOpenFile(s);
  s.buffer.clear();
  s.position = 0;
  s.physicalEnd = false;
  if (s.memory != nullptr) {
    if (mode == Mode::kOutput) s.memory->clear();
    s.mode = mode;
    return;
  }
  s.hostPath = HostPath(s.name);
  if (mode == Mode::kOutput && IsReadOnlyFile(s.hostPath)) RunError(5);
  int flags = mode == Mode::kInput ? O_RDONLY : O_WRONLY | O_CREAT | O_TRUNC;
  // Opened without waiting, so that a named pipe where a file should be cannot hang the open;
  // reads and writes wait as usual afterwards.
  int fd = HostFiles().open(s.hostPath.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0) FailHost(errno, s.hostPath);
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  struct stat st {};
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    // A folder opens for reading on the host; DOS refused it.
    HostFiles().close(fd);
    RunError(5);
  }
  s.fd = fd;
  s.mode = mode;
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

// A file still open at the end loses what it had not written out, as it did under DOS.
TextFile::~TextFile() {
  if (state->fd >= 0) HostFiles().close(state->fd);
}

// A file still open when it is assigned anew is dropped, and what it had not written is lost.
void Assign(TextFile& f, const std::string& name) {
  if (f.state->fd >= 0) HostFiles().close(f.state->fd);
  *f.state = TextFile::State{};
  f.state->name = name;
}

void AssignMemory(TextFile& f, std::string& buffer) {
  if (f.state->fd >= 0) HostFiles().close(f.state->fd);
  *f.state = TextFile::State{};
  f.state->memory = &buffer;
}

void Reset(TextFile& f) { Open(f, Mode::kInput); }
void Rewrite(TextFile& f) { Open(f, Mode::kOutput); }

void Close(TextFile& f) {
  if (f.state->mode == Mode::kClosed) RunError(kFileNotOpen);
  CloseOpenFile(*f.state);
}

std::string ReadLn(TextFile& f) {
  TextFile::State& s = Input(f);
  std::string line;
  for (int c = Peek(s); c != kPhysicalEnd && c != kEndOfText && c != '\r'; c = Next(s)) {
    if (line.size() < kMaxStringLength) line += static_cast<char>(c);
  }
  PassLineEnd(s);
  return line;
}

void SkipLn(TextFile& f) {
  TextFile::State& s = Input(f);
  for (int c = Peek(s); c != kPhysicalEnd && c != kEndOfText && c != '\r'; c = Next(s)) {
  }
  PassLineEnd(s);
}

// A 26 ends the file for this read as for the others: it is returned and not passed, so a key or a
// help text read a character at a time ends there, where Eof says the file ends.
std::uint8_t ReadChar(TextFile& f) {
  TextFile::State& s = Input(f);
  int c = Peek(s);
  if (c == kPhysicalEnd || c == kEndOfText) return kEndOfText;
  Next(s);
  return static_cast<std::uint8_t>(c);
}

std::int32_t ReadInt(TextFile& f) {
  TextFile::State& s = Input(f);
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
  for (; c != kPhysicalEnd && c > ' '; c = Next(s)) {
    int digit = DigitValue(c, base);
    if (digit < 0) RunError(106);
    value = value * base + digit;
    if (value > limit) RunError(106);
    anyDigit = true;
  }
  if (!anyDigit) RunError(106);
  return static_cast<std::int32_t>(negative ? -value : value);
}

bool Eof(TextFile& f) {
  int c = Peek(Input(f));
  return c == kPhysicalEnd || c == kEndOfText;
}

void Write(TextFile& f, std::string_view text) { Put(f, text); }
void Write(TextFile& f, char c) { Put(f, std::string_view(&c, 1)); }
void Write(TextFile& f, std::int32_t number) { Put(f, std::to_string(number)); }

void WriteLn(TextFile& f, std::string_view text) {
  Put(f, text);
  Put(f, "\r\n");
}

void Erase(TextFile& f) {
  std::string path = HostPath(f.state->name);
  if (IsReadOnlyFile(path)) RunError(5);
  if (HostFiles().unlink(path.c_str()) != 0) FailHost(errno, path);
}

void Rename(TextFile& f, const std::string& newName) {
  std::string from = HostPath(f.state->name);
  std::string to = HostPath(newName);
  if (!EntryExists(from)) FailHost(ENOENT, from);
  if (EntryExists(to)) RunError(5);  // DOS never renamed over an existing name
  if (HostFiles().rename(from.c_str(), to.c_str()) != 0) FailHost(errno, to);
  f.state->name = newName;
}

void RefuseReadOnly(const std::string& name) {
  if (IsReadOnlyFile(HostPath(name))) RunError(5);
}

// A read-only file is not replaced, as DOS refused to erase it.
void ReplaceFile(TextFile& f, const std::string& target) {
  RefuseReadOnly(target);
  std::string from = HostPath(f.state->name);
  std::string to = HostPath(target);
  if (HostFiles().rename(from.c_str(), to.c_str()) != 0) {
    int error = errno;
    FailHost(error, EntryExists(from) ? to : from);
  }
  f.state->name = target;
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

std::string HostPath(const std::string& dosName) {
  std::string name = dosName.substr(0, kMaxDosNameLength);
  std::replace(name.begin(), name.end(), '\\', '/');
  bool absolute = name.starts_with('/');
  std::string path(absolute ? 1 : 0, '/');
  std::size_t start = absolute ? 1 : 0;
  // Each part keeps its exact name when that exists; otherwise a name that differs only in
  // letter case stands in for it. Past the first part that matches nothing, the rest is kept.
  bool resolving = true;
  while (true) {
    std::size_t end = std::min(name.find('/', start), name.size());
    std::string part = name.substr(start, end - start);
    if (resolving && !part.empty() && part != "." && part != ".." && !EntryExists(path + part)) {
      std::string match = MatchIgnoringCase(path.empty() ? "." : path, part);
      if (match.empty()) {
        resolving = false;
      } else {
        part = match;
      }
    }
    path += part;
    if (end == name.size()) return path;
    path += '/';
    start = end + 1;
  }
}

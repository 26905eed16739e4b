// Text files the way DOS saw them: line rules, error numbers, and DOS names on the host.
#include "dos/dosfile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <thread>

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
  int fd = -1;
  std::string hostPath;      // what the name stood for when the file was opened
  std::string buffer;        // input read ahead, or output not yet written (disk files)
  std::size_t position = 0;  // the next input byte, in `buffer` or in `*memory`
  bool physicalEnd = false;  // read() has reported the end
  std::size_t bytesRead = 0;  // from the host since the file was opened
};

namespace {

// The folder that holds a host path: "." for a bare name.
std::string FolderOf(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool FolderOfExists(const std::string& path) {
  struct stat st {};
  return HostFiles().stat(FolderOf(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

RunErrorNumber DosErrorNumber(int error, const std::string& path) {
  switch (error) {
    case ENOENT: return FolderOfExists(path) ? kFileNotFound : kPathNotFound;
    case ENOTDIR: return kPathNotFound;
    case EMFILE:
    case ENFILE: return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EEXIST:
    case ENOTEMPTY: return kFileAccessDenied;
    case ENOSPC:
    case EDQUOT: return kDiskWriteError;
    case EROFS: return kDiskWriteProtected;
    default: return kHardwareFailure;
  }
}

// A failed host call on the file at the host path, named as `shown` (its DOS name, where the
// file layer has one) in the line on standard error.
[[noreturn]] void FailHost(int error, std::string_view action, const std::string& path,
                           const std::string& shown,
                           SourceLocation where = SourceLocation::current()) {
  const RunErrorNumber code = DosErrorNumber(error, path);
  RunError(code, action, shown, code == kPathNotFound ? "no such folder" : ErrorInWords(error),
           where);
}
[[noreturn]] void FailHost(int error, std::string_view action, const std::string& path,
                           SourceLocation where = SourceLocation::current()) {
  FailHost(error, action, path, path, where);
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
    ssize_t count;
    do {
      count = HostFiles().read(s.fd, s.buffer.data(), kBufferSize);
    } while (count < 0 && errno == EINTR);
    if (count < 0) {
      int error = errno;
      s.buffer.clear();
      s.position = 0;
      FailHost(error, "read", s.hostPath, s.name);
    }
    s.bytesRead += static_cast<std::size_t>(count);
    if (s.bytesRead > kMaxReadSize) {
      s.buffer.clear();
      s.position = 0;
      RunError(kDiskReadError, "read", s.name, "it is longer than 1 MiB, which no file of the game is");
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
    if (count < 0) FailHost(errno, "write", s.hostPath, s.name);
    if (count == 0) RunError(kDiskWriteError, "write", s.name, "the disk is full");  // nothing more fits
    done += static_cast<std::size_t>(count);
  }
  s.buffer.clear();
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

void CloseOpenFile(TextFile::State& s) {
  if (s.memory == nullptr) {
    if (s.mode == Mode::kOutput) {
      Flush(s);
      // The data must be on the disk before a replacement by rename can be trusted. Files that
      // cannot be synced at all (devices, pipes) say EINVAL; they have nothing to lose.
      if (HostFiles().fsync(s.fd) != 0 && errno != EINVAL) FailHost(errno, "write", s.hostPath, s.name);
    }
    int fd = s.fd;
    s.fd = -1;
    s.mode = Mode::kClosed;
    // The descriptor is gone even when close() fails; an interrupted close lost nothing.
    if (HostFiles().close(fd) != 0 && errno != EINTR) FailHost(errno, "close", s.hostPath, s.name);
  }
  s.mode = Mode::kClosed;
}

// DOS refused to write over or erase a read-only file. The mode bits decide, so that this holds
// for the superuser too, and a player who locks the settings or the hiscores keeps them.
bool IsReadOnlyFile(const std::string& hostPath) {
  struct stat st {};
  return HostFiles().stat(hostPath.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         (st.st_mode & 0222) == 0;
}

// Only plain files are read: a folder opens for reading on the host, where DOS refused it, and a
// pipe or a device could keep a read waiting or never end. The entry is looked at before it is
// opened, since opening some devices does something, and the opened file again, in case the
// name was replaced in between.
bool IsPlainFile(int result, const struct stat& st) { return result != 0 || S_ISREG(st.st_mode); }

std::string NotAPlainFile(const struct stat& st) {
  return S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a plain file (a pipe or a device)";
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
  StartBuffers(s);
  if (s.memory != nullptr) {
    if (mode == Mode::kOutput) s.memory->clear();
    s.mode = mode;
    return;
  }
  s.hostPath = HostPath(s.name);
  if (mode == Mode::kOutput && IsReadOnlyFile(s.hostPath)) {
    RunError(kFileAccessDenied, "write", s.name, "the file is read-only");
  }
  struct stat st {};
  if (mode == Mode::kInput && !IsPlainFile(HostFiles().stat(s.hostPath.c_str(), &st), st)) {
    RunError(kFileAccessDenied, "open", s.name, NotAPlainFile(st));
  }
  int flags = mode == Mode::kInput ? O_RDONLY : O_WRONLY | O_CREAT | O_TRUNC;
  int fd = HostFiles().open(s.hostPath.c_str(), flags | O_CLOEXEC, 0666);
  if (fd < 0) FailHost(errno, "open", s.hostPath, s.name);
  const int looked = HostFiles().fstat(fd, &st);
  if (looked == 0 && (S_ISDIR(st.st_mode) || (mode == Mode::kInput && !S_ISREG(st.st_mode)))) {
    HostFiles().close(fd);
    RunError(kFileAccessDenied, "open", s.name, NotAPlainFile(st));
  }
  s.fd = fd;
  s.mode = mode;
}

// The host path of the file that a DOS name stands for: the name itself, or, when it is a link,
// the file at the end of its links, so that a replacement renames over that file and keeps the
// link. A link that leads nowhere stands for itself.
std::string ReplacedHostPath(const std::string& path) {
  struct stat st {};
  if (HostFiles().lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}
std::string ReplacedPath(const std::string& dosName) { return ReplacedHostPath(HostPath(dosName)); }

// Where the temporary file of a replacement of `target` goes: its name in the folder of the file
// that target stands for.
std::string TemporaryPathFor(const std::string& temporaryName, const std::string& target) {
  const std::string replaced = ReplacedPath(target);
  const std::string name = HostPath(temporaryName);
  if (replaced == HostPath(target)) return name;
  const std::size_t slash = name.find_last_of('/');
  return FolderOf(replaced) + "/" + (slash == std::string::npos ? name : name.substr(slash + 1));
}

// Clears the temporary name: whatever stands there is left over from a crash or put there by
// someone else, and is never written through.
void RemoveLeftover(const std::string& path) {
  struct stat st {};
  if (HostFiles().lstat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return;
    FailHost(errno, "clear", path);
  }
  const int result = S_ISDIR(st.st_mode) ? HostFiles().rmdir(path.c_str())
                                         : HostFiles().unlink(path.c_str());
  if (result != 0) FailHost(errno, "clear", path);
}

// A new plain file of the process's own at the path, or the end of the program.
int CreateExclusively(const std::string& path) {
  RemoveLeftover(path);
  const int fd =
      HostFiles().open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) FailHost(errno, "create", path);
  struct stat st {};
  if (HostFiles().fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1) {
    HostFiles().close(fd);
    RunError(kFileAccessDenied, "create", path, "another name was given to it as it was made");
  }
  return fd;
}

// The bytes of the current line from the current position to its end or to the end of what is
// read ahead, whichever comes first; empty at the line end, at 26 and at the physical end.
std::string_view LineRun(TextFile::State& s) {
  if (Peek(s) == kPhysicalEnd) return {};
  const std::string_view ahead =
      std::string_view(s.memory != nullptr ? *s.memory : s.buffer).substr(s.position);
  constexpr char kLineStops[] = {'\r', static_cast<char>(kEndOfText)};
  return ahead.substr(0, ahead.find_first_of(std::string_view(kLineStops, 2)));
}

// Past the line end at the current position: a CR, and an LF right after it.
void PassLineEnd(TextFile::State& s) {
  if (Peek(s) == '\r' && Next(s) == '\n') Next(s);
}

// After a rename the folders that hold the old and the new name are synced, so that a power cut
// cannot bring the old file back.
void SyncFoldersOf(const std::string& from, const std::string& to) {
  const std::string folder = FolderOf(to);
  if (HostFiles().syncFolder(folder.c_str()) != 0) FailHost(errno, "sync the folder of", to);
  const std::string other = FolderOf(from);
  if (other != folder && HostFiles().syncFolder(other.c_str()) != 0) {
    FailHost(errno, "sync the folder of", from);
  }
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

void AssignMemory(TextFile& f, std::string& buffer, const std::string& name) {
  if (f.state->fd >= 0) HostFiles().close(f.state->fd);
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
  if (IsReadOnlyFile(HostPath(name))) RunError(kFileAccessDenied, "replace", name, "the file is read-only");
}

void RewriteReplacement(TextFile& f, const std::string& target) {
  TextFile::State& s = *f.state;
  if (s.mode != Mode::kClosed) CloseOpenFile(s);
  StartBuffers(s);
  s.hostPath = TemporaryPathFor(s.name, target);
  s.fd = CreateExclusively(s.hostPath);
  s.mode = Mode::kOutput;
}

// The temporary file at `from` takes the place of the one at `to` in one step, on the disk when
// this returns; `target` names it in a run-time error.
void RenameOver(const std::string& from, const std::string& to, const std::string& target) {
  if (HostFiles().rename(from.c_str(), to.c_str()) != 0) {
    int error = errno;
    FailHost(error, "replace", EntryExists(from) ? to : from, target);
  }
  SyncFoldersOf(from, to);
  if (HostFiles().fileReplaced(to.c_str()) != 0) FailHost(errno, "store", to, target);
}

// A read-only file is not replaced, as DOS refused to erase it.
void ReplaceFile(TextFile& f, const std::string& target) {
  RefuseReadOnly(target);
  const std::string from = f.state->hostPath.empty() ? HostPath(f.state->name) : f.state->hostPath;
  const std::string to = ReplacedPath(target);
  RenameOver(from, to, target);
  f.state->name = target;
  f.state->hostPath = to;
}

void ReplaceHostFile(const std::string& path, std::string_view bytes,
                     const std::string& temporaryName) {
  const std::string to = ReplacedHostPath(path);
  if (IsReadOnlyFile(to)) RunError(kFileAccessDenied, "replace", path, "the file is read-only");
  FolderLock lock;
  TextFile temporary;
  TextFile::State& s = *temporary.state;
  s.name = FolderOf(to) + "/" + temporaryName;
  s.hostPath = s.name;
  s.fd = CreateExclusively(s.hostPath);
  s.mode = Mode::kOutput;
  Put(temporary, bytes);
  CloseOpenFile(s);
  RenameOver(s.hostPath, to, path);
}

void CheckReplaceable(const std::string& target, const std::string& temporaryName) {
  RefuseReadOnly(target);
  FolderLock lock;
  const std::string path = TemporaryPathFor(temporaryName, target);
  if (HostFiles().close(CreateExclusively(path)) != 0 && errno != EINTR) {
    FailHost(errno, "create", path);
  }
  if (HostFiles().unlink(path.c_str()) != 0) FailHost(errno, "clear", path);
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
int folderLocksHeld = 0;  // the lock file would lock against itself when opened twice

// Opened without following a link, so that a link there cannot make the game create a file
// elsewhere; a folder, a pipe or a device there is no lock file either.
int OpenLockFile(const std::string& path) {
  const int fd = HostFiles().open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
  constexpr std::string_view kAction = "lock the folder with";
  if (fd < 0) {
    if (errno == ELOOP) RunError(kFileAccessDenied, kAction, path, "it is a link");
    if (errno == EISDIR) RunError(kFileAccessDenied, kAction, path, "it is a folder");
    if (errno == ENXIO) RunError(kFileAccessDenied, kAction, path, "it is not a plain file");
    FailHost(errno, kAction, path);
  }
  struct stat st {};
  if (HostFiles().fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    HostFiles().close(fd);
    RunError(kFileAccessDenied, kAction, path, NotAPlainFile(st));
  }
  return fd;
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
int WaitForLock(int fd) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(kFolderLockWaitSeconds);
  for (int pause = 1;; pause = std::min(pause * 2, 50)) {
    if (HostFiles().flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
    if (errno != EWOULDBLOCK && errno != EINTR) return -1;
    if (Clock::now() >= giveUp) {
      errno = EWOULDBLOCK;
      return -1;
    }
    if (!PauseBeforeNextTry(pause)) {
      errno = ECANCELED;
      return -1;
    }
  }
}
}  // namespace

void SetLockWaitPause(LockWaitPause pause) { lockWaitPause = pause; }

FolderLock::FolderLock() {
  if (folderLocksHeld++ > 0) return;
  try {
    fd_ = OpenLockFile(HostPath(kFolderLockFile));
  } catch (...) {
    --folderLocksHeld;
    throw;
  }
  // A file system that offers no locks leaves the folder unlocked: the replacement goes ahead as
  // it would for a game alone.
  if (WaitForLock(fd_) != 0 && errno != ENOLCK && errno != EOPNOTSUPP && errno != ENOSYS &&
      errno != EINVAL) {
    const int error = errno;
    HostFiles().close(fd_);
    fd_ = -1;
    --folderLocksHeld;
    if (error == ECANCELED) Halt(255);
    if (error == EWOULDBLOCK) {
      RunError(kLockViolation, "lock the folder with", kFolderLockFile,
               "another program has held the lock for " +
                   std::to_string(kFolderLockWaitSeconds) + " seconds");
    }
    FailHost(error, "lock the folder with", HostPath(kFolderLockFile), kFolderLockFile);
  }
}

// Closing the lock file releases the lock.
FolderLock::~FolderLock() {
  --folderLocksHeld;
  if (fd_ >= 0) HostFiles().close(fd_);
}

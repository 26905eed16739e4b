// The host's files on a POSIX system, made of the POSIX calls in force: the disk's in a desktop
// build, and under the page's own table in the web build, on its folder in memory.
//
// A replacement works in the folder of the file it replaces, opened once: the temporary file is
// made there exclusively, renamed there, and looked at there just before the rename, so that no
// link swapped in on the way, and no other file renamed over the temporary one, takes its place.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <utility>
#include <vector>

#include "dos/hostfs.h"
#include "host/posix/posix_calls.h"

// Named, so that the web build can tell it never waits for the page (cmake/Web.cmake).
namespace posix_files {

// Opened without waiting, so that a named pipe where a file should be cannot hang the open; the
// descriptor then waits as usual. (openat() is variadic, so it needs a plain function anyway.)
int OpenAt(int folder, const char* path, int flags, int mode) {
  const int fd = ::openat(folder, path, flags | O_NONBLOCK, mode);
  if (fd >= 0 && (flags & O_NONBLOCK) == 0) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

int ListFolder(const char* folder, std::vector<std::string>& names) {
  DIR* dir = ::opendir(folder);
  if (dir == nullptr) return -1;
  names.clear();
  errno = 0;
  while (const dirent* entry = ::readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
      names.emplace_back(entry->d_name);
    }
  }
  const int error = errno;
  ::closedir(dir);
  errno = error;
  return error == 0 ? 0 : -1;
}

constexpr PosixCalls kRealCalls{OpenAt,   ::read,    ::write,  ::fsync,  ::close,
                                ::unlinkat, ::renameat, ::flock, ::fstatat, ::fstat,
                                ::fchmod, ::fchown,  ::readlink, ListFolder};

// The folder that holds a path: "." for a bare name; and the last part of a path.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}
std::string LeafOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

bool IsFolder(const std::string& path) {
  struct stat st {};
  return Posix().fstatat(AT_FDCWD, path.c_str(), &st, 0) == 0 && S_ISDIR(st.st_mode);
}

// The DOS error number of a failed call on `path`.
int DosError(int error, const std::string& path) {
  switch (error) {
    case 0: return 0;
    case ENOENT: return IsFolder(FolderOf(path)) ? kFileNotFound : kPathNotFound;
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

// A call that says EINTR is made again.
template <typename Call>
auto Retried(Call call) {
  auto result = call();
  while (result < 0 && errno == EINTR) result = call();
  return result;
}

// Closing loses nothing when interrupted: the descriptor is gone either way.
int CloseFd(int fd) { return Posix().close(fd) != 0 && errno != EINTR ? errno : 0; }

// Makes a file's or a folder's data durable. What cannot be synced at all (EINVAL: devices,
// pipes, some folders) has nothing to lose.
int Sync(int fd) { return Posix().fsync(fd) != 0 && errno != EINVAL ? errno : 0; }

int LookUp(const char* path, HostEntry& entry) {
  entry = {};
  struct stat st {};
  if (Posix().fstatat(AT_FDCWD, path, &st, AT_SYMLINK_NOFOLLOW) != 0) {
    return errno == ENOENT || errno == ENOTDIR ? 0 : DosError(errno, path);
  }
  entry.link = S_ISLNK(st.st_mode);
  if (entry.link && Posix().fstatat(AT_FDCWD, path, &st, 0) != 0) {
    return errno == ENOENT || errno == ENOTDIR || errno == ELOOP ? 0 : DosError(errno, path);
  }
  entry.kind = S_ISREG(st.st_mode)   ? EntryKind::kFile
               : S_ISDIR(st.st_mode) ? EntryKind::kFolder
                                     : EntryKind::kOther;
  entry.readOnly = (st.st_mode & 0222) == 0;
  return 0;
}

int HostListFolder(const char* folder, std::vector<std::string>& names) {
  if (Posix().listFolder(folder, names) == 0) return 0;
  return errno == ENOENT || errno == ENOTDIR ? kPathNotFound : DosError(errno, folder);
}

// Links are followed only when the player or the superuser made them: in a folder others may
// write, another's link could make a save write wherever that one chose.
bool MayFollow(const struct stat& link) { return link.st_uid == ::geteuid() || link.st_uid == 0; }

int ResolveLink(const char* path, std::string& resolved) {
  resolved = path;
  // Every link on the way must be one the player may follow.
  std::string current = path;
  char target[PATH_MAX];
  for (int links = 0; links < 40; ++links) {
    struct stat st {};
    if (Posix().fstatat(AT_FDCWD, current.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      return errno == ENOENT || errno == ENOTDIR ? 0 : DosError(errno, current);
    }
    if (!S_ISLNK(st.st_mode)) break;
    if (!MayFollow(st)) return kFileAccessDenied;
    const ssize_t length = Posix().readlink(current.c_str(), target, sizeof target - 1);
    if (length < 0) return DosError(errno, current);
    target[length] = '\0';
    current = target[0] == '/' ? target : FolderOf(current) + "/" + target;
  }
  // The file it ends in, without links; in the current directory by its bare name, so that its
  // lock is taken as the game folder's. A link that leads nowhere stands for itself.
  char real[PATH_MAX], here[PATH_MAX];
  if (current == path || ::realpath(path, real) == nullptr || ::realpath(".", here) == nullptr) {
    return 0;
  }
  resolved = FolderOf(real) == here ? LeafOf(real) : real;
  return 0;
}

int OpenToRead(const char* path, HostFile& file) {
  // Only plain files are read: a folder opens for reading on the host, where DOS refused it, and
  // a pipe or a device could keep a read waiting or never end. The entry is looked at before it
  // is opened, since opening some devices does something, and the opened file again, in case the
  // name was replaced in between.
  struct stat st {};
  if (Posix().fstatat(AT_FDCWD, path, &st, 0) == 0 && !S_ISREG(st.st_mode)) {
    return kFileAccessDenied;
  }
  const int fd = Posix().openat(AT_FDCWD, path, O_RDONLY | O_CLOEXEC, 0);
  if (fd < 0) return DosError(errno, path);
  if (Posix().fstat(fd, &st) == 0 && !S_ISREG(st.st_mode)) {
    CloseFd(fd);
    return kFileAccessDenied;
  }
  file = fd;
  return 0;
}

// The files opened to write, which are synced before they are closed.
std::vector<int> writing;

int OpenToWrite(const char* path, HostFile& file) {
  const int fd = Posix().openat(AT_FDCWD, path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return DosError(errno, path);
  struct stat st {};
  if (Posix().fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    CloseFd(fd);
    return kFileAccessDenied;
  }
  writing.push_back(fd);
  file = fd;
  return 0;
}

int Read(HostFile file, void* buffer, std::size_t count, std::size_t& done) {
  const ssize_t got = Retried([&] { return Posix().read(file, buffer, count); });
  if (got < 0) return DosError(errno, "");
  done = static_cast<std::size_t>(got);
  return 0;
}

int Write(HostFile file, const void* bytes, std::size_t count) {
  const char* next = static_cast<const char*>(bytes);
  for (std::size_t left = count; left > 0;) {
    const ssize_t put = Retried([&] { return Posix().write(file, next, left); });
    if (put < 0) return DosError(errno, "");
    if (put == 0) return kDiskWriteError;  // nothing more fits
    next += put;
    left -= static_cast<std::size_t>(put);
  }
  return 0;
}

// A file written is synced first: its data must be on the disk before a replacement by rename
// can be trusted.
int SyncAndClose(int fd) {
  const int synced = Sync(fd);
  const int closed = CloseFd(fd);
  return DosError(synced != 0 ? synced : closed, "");
}

int Close(HostFile file) {
  if (std::erase(writing, file) == 1) return SyncAndClose(file);
  return DosError(CloseFd(file), "");
}

// A replacement under way.
struct Replacement {
  int file = -1;         // the temporary file
  int folder = -1;       // the target's folder, opened once
  std::string target;    // the names in it
  std::string temporary;
  dev_t device = 0;      // the temporary file as made
  ino_t inode = 0;
};
std::vector<Replacement> replacements;

std::vector<Replacement>::iterator FindReplacement(int file) {
  return std::find_if(replacements.begin(), replacements.end(),
                      [file](const Replacement& r) { return r.file == file; });
}

// Clears the temporary name: whatever stands there is left over from a crash or put there by
// someone else, and is never written through.
int RemoveLeftover(int folder, const std::string& name) {
  struct stat st {};
  if (Posix().fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    return errno == ENOENT ? 0 : DosError(errno, name);
  }
  if (Posix().unlinkat(folder, name.c_str(), S_ISDIR(st.st_mode) ? AT_REMOVEDIR : 0) != 0) {
    return DosError(errno, name);
  }
  return 0;
}

// The new file takes the target's permissions, and its group where the player may give it, so
// that a table kept private or shared with a group stays so.
void TakeModeOf(int folder, const std::string& target, int fd, const struct stat& made) {
  struct stat old {};
  if (Posix().fstatat(folder, target.c_str(), &old, AT_SYMLINK_NOFOLLOW) != 0 ||
      !S_ISREG(old.st_mode)) {
    return;
  }
  if (old.st_gid != made.st_gid) Posix().fchown(fd, static_cast<uid_t>(-1), old.st_gid);
  if ((old.st_mode & 0777) != (made.st_mode & 0777)) Posix().fchmod(fd, old.st_mode & 0777);
}

int BeginReplacement(const char* target, const char* temporaryName, HostFile& file) {
  Replacement r;
  const std::string folderPath = FolderOf(target);
  r.target = LeafOf(target);
  r.temporary = LeafOf(temporaryName);
  r.folder = Posix().openat(AT_FDCWD, folderPath.c_str(),
                            O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC, 0);
  if (r.folder < 0) return DosError(errno, folderPath + "/");
  int fd = -1;
  int error = RemoveLeftover(r.folder, r.temporary);
  if (error == 0) {
    fd = Posix().openat(r.folder, r.temporary.c_str(),
                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) error = DosError(errno, target);
  }
  struct stat st {};
  if (error == 0 &&
      (Posix().fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1)) {
    error = kFileAccessDenied;
  }
  if (error != 0) {
    if (fd >= 0) CloseFd(fd);
    CloseFd(r.folder);
    return error;
  }
  TakeModeOf(r.folder, r.target, fd, st);
  r.file = fd;
  r.device = st.st_dev;
  r.inode = st.st_ino;
  replacements.push_back(std::move(r));
  file = fd;
  return 0;
}

// Whether the temporary name still holds the file the replacement made.
bool StillMade(const Replacement& r) {
  struct stat st {};
  return Posix().fstatat(r.folder, r.temporary.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
         st.st_dev == r.device && st.st_ino == r.inode;
}

// Ends a replacement: its descriptor, when still open, and its folder are closed; the temporary
// file is removed unless `keep` (it has been renamed) or another file has taken its name.
int EndReplacement(HostFile file, bool fileOpen, bool keep) {
  const auto found = FindReplacement(file);
  if (found == replacements.end()) return kFileNotOpen;
  const Replacement r = std::move(*found);
  replacements.erase(found);
  int error = fileOpen ? DosError(CloseFd(file), r.temporary) : 0;
  if (!keep && StillMade(r) && Posix().unlinkat(r.folder, r.temporary.c_str(), 0) != 0 &&
      error == 0) {
    error = DosError(errno, r.temporary);
  }
  CloseFd(r.folder);
  return error;
}

int FinishReplacement(HostFile file) {
  const auto found = FindReplacement(file);
  if (found == replacements.end()) return kFileNotOpen;
  const Replacement r = *found;
  int error = SyncAndClose(file);
  if (error != 0) {
    EndReplacement(file, false, false);
    return error;
  }
  if (!StillMade(r)) {
    EndReplacement(file, false, false);
    return kFileAccessDenied;
  }
  if (Posix().renameat(r.folder, r.temporary.c_str(), r.folder, r.target.c_str()) != 0) {
    error = DosError(errno, r.target);
    EndReplacement(file, false, false);
    return error;
  }
  // The rename itself is on the disk once its folder is synced: a power cut cannot bring the
  // old file back.
  error = DosError(Sync(r.folder), r.target);
  EndReplacement(file, false, true);
  return error;
}

int AbandonReplacement(HostFile file) { return EndReplacement(file, true, false); }

int LockFolder(const char* folder, const char* lockName, HostFile& lock) {
  const std::string path =
      std::strcmp(folder, ".") == 0 ? std::string(lockName) : std::string(folder) + "/" + lockName;
  if (lock == kNoHostFile) {
    // Opened without following a link, so that a link there cannot make the game create a file
    // elsewhere; a folder, a pipe or a device there is no lock file either.
    const int fd =
        Posix().openat(AT_FDCWD, path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
      return errno == ELOOP || errno == EISDIR || errno == ENXIO ? kFileAccessDenied
                                                                  : DosError(errno, path);
    }
    struct stat st {};
    if (Posix().fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      CloseFd(fd);
      return kFileAccessDenied;
    }
    lock = fd;
  }
  if (Posix().flock(lock, LOCK_EX | LOCK_NB) == 0) return 0;
  const int error = errno;
  if (error == EWOULDBLOCK || error == EINTR) return kLockViolation;
  // A file system that offers no locks leaves the folder unlocked: the replacement goes ahead as
  // it would for a game alone.
  if (error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS || error == EINVAL) return 0;
  CloseFd(std::exchange(lock, kNoHostFile));
  return DosError(error, path);
}

// Closing the lock file releases the lock.
void UnlockFolder(HostFile lock) { CloseFd(lock); }

constexpr HostFileOps kPosixOps{LookUp,           HostListFolder,     ResolveLink,
                                OpenToRead,       OpenToWrite,        Read,
                                Write,            Close,              BeginReplacement,
                                FinishReplacement, AbandonReplacement, LockFolder,
                                UnlockFolder};
}  // namespace posix_files

using posix_files::kPosixOps;
using posix_files::kRealCalls;

PosixCalls& Posix() {
  static PosixCalls calls = kRealCalls;
  return calls;
}

const PosixCalls& RealPosixCalls() { return kRealCalls; }

const HostFileOps& PosixHostFiles() { return kPosixOps; }

// The POSIX calls under the DOS file layer, as the host file table's entries: the disk's in a
// desktop build, and under the page's own table in the web build, on its folder in memory.
#include "dos/hostfs.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
// Opened without waiting, so that a named pipe where a file should be cannot hang the open; the
// descriptor then waits as usual. (open() is variadic, so it needs a plain function anyway.)
int HostOpen(const char* path, int flags, int mode) {
  const int fd = ::open(path, flags | O_NONBLOCK, mode);
  if (fd >= 0 && (flags & O_NONBLOCK) == 0) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

int HostSyncFolder(const char* folder) {
  const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  const int result = ::fsync(fd) != 0 && errno != EINVAL ? -1 : 0;
  const int error = errno;
  ::close(fd);
  errno = error;
  return result;
}

int HostStat(const char* path, struct stat* st) { return ::stat(path, st); }
int HostLstat(const char* path, struct stat* st) { return ::lstat(path, st); }
int HostFstat(int fd, struct stat* st) { return ::fstat(fd, st); }

int HostListFolder(const char* folder, std::vector<std::string>& names) {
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

int HostFileReplaced(const char*) { return 0; }

constexpr HostFileOps kPosixOps{HostOpen,  ::read,         ::write,   ::fsync,
                                ::close,   ::unlink,       ::rename,  HostSyncFolder,
                                ::flock,   HostStat,       HostLstat, HostFstat,
                                HostListFolder, HostFileReplaced, ::rmdir};
}  // namespace

const HostFileOps& PosixHostFiles() { return kPosixOps; }

// The POSIX calls under the host's files, in one replaceable table, so that tests can make any
// one of them fail (no space, permission denied, I/O error) or end the process right after it.
// Each returns what its POSIX call returns and leaves errno set on failure.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

struct PosixCalls {
  // As openat(2), except that it never waits for the other end of a named pipe; reads and writes
  // on what it opened wait as usual.
  int (*openat)(int folder, const char* path, int flags, int mode);
  ssize_t (*read)(int fd, void* buffer, std::size_t count);
  ssize_t (*write)(int fd, const void* buffer, std::size_t count);
  int (*fsync)(int fd);
  int (*close)(int fd);
  int (*unlinkat)(int folder, const char* path, int flags);
  int (*renameat)(int fromFolder, const char* from, int toFolder, const char* to);
  int (*flock)(int fd, int operation);
  int (*fstatat)(int folder, const char* path, struct stat* st, int flags);
  int (*fstat)(int fd, struct stat* st);
  int (*fchmod)(int fd, mode_t mode);
  int (*fchown)(int fd, uid_t owner, gid_t group);
  ssize_t (*readlink)(const char* path, char* buffer, std::size_t size);
  // The names in a folder, "." and ".." left out, in no particular order.
  int (*listFolder)(const char* folder, std::vector<std::string>& names);
};

// The table in force; initially the calls as they are (RealPosixCalls).
PosixCalls& Posix();
const PosixCalls& RealPosixCalls();

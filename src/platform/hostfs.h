// The host file operations under the DOS file layer, in one replaceable table, so that tests can
// make any one of them fail (no space, permission denied, I/O error) or end the process right
// after it, without touching the code under test. Each returns what its POSIX call returns and
// leaves errno set on failure.
#pragma once

#include <cstddef>
#include <sys/types.h>

struct HostFileOps {
  int (*open)(const char* path, int flags, int mode);
  ssize_t (*read)(int fd, void* buffer, std::size_t count);
  ssize_t (*write)(int fd, const void* buffer, std::size_t count);
  int (*fsync)(int fd);
  int (*close)(int fd);
  int (*unlink)(const char* path);
  int (*rename)(const char* from, const char* to);
};

// The table in force; initially the real POSIX calls.
HostFileOps& HostFiles();
const HostFileOps& RealHostFiles();

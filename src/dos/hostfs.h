// The host file operations under the DOS file layer, in one replaceable table, so that tests can
// make any one of them fail (no space, permission denied, I/O error) or end the process right
// after it, and the fuzz targets can run the readers over files in memory, without touching the
// code under test. Each returns what its POSIX call returns and leaves errno set on failure.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

struct HostFileOps {
  // As open(2), except that it never waits for the other end of a named pipe; reads and writes
  // on what it opened wait as usual.
  int (*open)(const char* path, int flags, int mode);
  ssize_t (*read)(int fd, void* buffer, std::size_t count);
  ssize_t (*write)(int fd, const void* buffer, std::size_t count);
  int (*fsync)(int fd);
  int (*close)(int fd);
  int (*unlink)(const char* path);
  int (*rename)(const char* from, const char* to);
  // Makes the entries of a folder durable: a rename in it survives a power cut once this
  // returns. Folders that cannot be synced (EINVAL) count as synced.
  int (*syncFolder)(const char* folder);
  int (*flock)(int fd, int operation);
  int (*stat)(const char* path, struct stat* st);
  int (*lstat)(const char* path, struct stat* st);
  int (*fstat)(int fd, struct stat* st);
  // The names in a folder, "." and ".." left out, in no particular order.
  int (*listFolder)(const char* folder, std::vector<std::string>& names);
  // Called once a replacement has renamed a file to `path` and synced its folder: a host that
  // keeps the player's files elsewhere (the page's browser storage) stores the new file there
  // before the game goes on. On disk the rename and the sync have made it durable already.
  int (*fileReplaced)(const char* path);
  int (*rmdir)(const char* path);
};

// The table in force; initially the host's own calls (RealHostFiles).
HostFileOps& HostFiles();
// The host's own calls: the POSIX ones on the desktop (disk_files.cpp); in the page, the POSIX
// ones on its folder in memory, with the browser's storage and locks (web_files.cpp).
const HostFileOps& RealHostFiles();
// The POSIX calls as they are.
const HostFileOps& PosixHostFiles();

// The few POSIX names that the file seam (dos/hostfs.h) speaks and the Windows C library lacks,
// with the meaning that this host's file calls (files.cpp) give them. The Windows build includes
// it before every source.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cstdlib>

// Windows handles are not inherited by child processes unless asked.
#define O_CLOEXEC 0
// Flags of the file calls' own, above those of the C library.
#define O_NOFOLLOW 0x10000  // a link or other reparse point where the file should be: ELOOP
#define O_DIRECTORY 0x20000
#define O_NONBLOCK 0x40000
#define LOCK_SH 1
#define LOCK_EX 2
#define LOCK_NB 4
#define LOCK_UN 8
// A quota is a full disk to Windows; the number only has to differ from every other one.
#define EDQUOT 1000
// The file calls report no links: a reparse point is refused where one is not to be followed.
#define S_ISLNK(mode) false
inline char* realpath(const char* path, char* resolved) { return _fullpath(resolved, path, 260); }

// The host's files as the DOS file layer asks for them: what stands at a name, a folder's names,
// where a link leads, a file opened to read or to write, a whole file replaced, a folder locked.
// One replaceable table, so that tests can make any one of them fail and the fuzz targets can run
// the readers over a folder in memory. Every call answers 0, or the DOS error number of what went
// wrong (RunErrorNumber in system.h), which the layer reports as it stands.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "dos/system.h"

// A file that the host opened for the layer, or a folder lock it holds.
using HostFile = int;
inline constexpr HostFile kNoHostFile = -1;

enum class EntryKind : std::uint8_t {
  kNone,    // nothing there, or a link that leads nowhere
  kFile,    // a plain file
  kFolder,
  kOther,   // a pipe, a device, a socket
};

// What stands at a name: its kind at the end of its links, and whether the name itself is a link.
struct HostEntry {
  EntryKind kind = EntryKind::kNone;
  bool link = false;
  bool readOnly = false;  // no one may write it, by its permission bits
};

struct HostFileOps {
  // Nothing at the name is no failure (kind kNone); a name that cannot be looked up, as in a
  // folder that may not be searched, is.
  int (*lookUp)(const char* path, HostEntry& entry);
  // The names in a folder, "." and ".." left out, in no particular order; kPathNotFound when
  // there is no such folder.
  int (*listFolder)(const char* folder, std::vector<std::string>& names);
  // The path of the file that `path` stands for through its links: the path itself when it is no
  // link or its links lead nowhere. A link is followed only when its owner is the player or the
  // superuser, as the kernel's rule for shared folders has it: another's link ends with
  // kFileAccessDenied.
  int (*resolveLink)(const char* path, std::string& resolved);
  // A plain file opened to read; anything else at the name is kFileAccessDenied. The open never
  // waits for the other end of a pipe.
  int (*openToRead)(const char* path, HostFile& file);
  // A file created or emptied to write.
  int (*openToWrite)(const char* path, HostFile& file);
  // Up to `count` bytes; `done` 0 at the end.
  int (*read)(HostFile file, void* buffer, std::size_t count, std::size_t& done);
  // All the bytes, or the failure (kDiskWriteError when the disk is full).
  int (*write)(HostFile file, const void* bytes, std::size_t count);
  // A file written is on the disk itself before it is closed. The file is closed even when that
  // fails.
  int (*close)(HostFile file);

  // A replacement of the file at `target` (the path resolveLink gave): the new content is written
  // to `temporaryName`, made anew and exclusively in the target's folder, with the target's mode
  // and, where the player may set it, its group. Whatever stood at the temporary name before, a
  // link, a leftover or an empty folder, is removed first, never written through.
  int (*beginReplacement)(const char* target, const char* temporaryName, HostFile& file);
  // The written file takes the target's place in one rename, once it is on the disk and still
  // the file that was made; the folder is synced after it, and a host that keeps the player's
  // files elsewhere (the page's browser storage) has stored it before this returns. A failure
  // removes the temporary file. Either way the replacement is over.
  int (*finishReplacement)(HostFile file);
  // Ends a replacement without the rename: the temporary file is closed and removed.
  int (*abandonReplacement)(HostFile file);

  // Tries once to take the advisory lock of a folder, on the file `lockName` there (made when
  // missing, never through a link; anything but a plain file there is kFileAccessDenied):
  // kLockViolation while another program holds it, and then `lock` stays open for the next try,
  // which is given it back, until unlockFolder closes it. A file system that offers no locks
  // grants it.
  int (*lockFolder)(const char* folder, const char* lockName, HostFile& lock);
  void (*unlockFolder)(HostFile lock);
};

// The table in force; initially the host's own calls (RealHostFiles).
HostFileOps& HostFiles();
// The host's own calls: the disk's on the desktop; in the page, its folder in memory with the
// browser's storage and locks.
const HostFileOps& RealHostFiles();
// The calls of a POSIX system, which the page's folder in memory answers too.
const HostFileOps& PosixHostFiles();

// The host file calls of the page (web build). The program's folder is in memory, with the
// shipped files that come with the page; the player's files in it are kept in the browser's
// storage, one record a file (web/files.js). The folder's files are read from the storage, all
// in one read, when the game first looks at one of them after a key read or a change of the folder
// lock (so the checks and the open of a file, and those of the files beside it, read once), and a
// replaced file is stored, alone, before the game goes on: so a tab always reads what another tab
// wrote, and never writes back a file it only held. The folder lock is the browser's lock shared
// by every tab of the site, which a closed or crashed tab releases. Waiting for the storage or the
// lock suspends the program, as a key read does.
#include <emscripten.h>
#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <cstring>

#include "dos/hostfs.h"
#include "host/web/web_files.h"

namespace {

// What the storage calls of web/files.js give.
enum StorageResult : int {
  kStored = 0, kStorageFull = 1, kStorageFault = 2, kNoLocks = 3, kLockHeld = 4
};

EM_ASYNC_JS(int, LoadStoredFolder, (), { return await Module.zelvaraLoadFolder(); });
EM_ASYNC_JS(int, StoreFile, (const char* name), {
  return await Module.zelvaraStore(UTF8ToString(name));
});
EM_ASYNC_JS(int, TakeSiteLock, (bool wait), { return await Module.zelvaraLock(wait); });
EM_JS(void, ReleaseSiteLock, (), { Module.zelvaraUnlock(); });

// As a host call returns: 0, or -1 with errno set.
int HostResult(int result) {
  if (result == kStored) return 0;
  errno = result == kStorageFull ? ENOSPC
          : result == kNoLocks    ? ENOLCK
          : result == kLockHeld   ? EWOULDBLOCK
                                  : EIO;
  return -1;
}

// The player's files are those of the game folder itself, the current directory, which the
// program names by their bare names; its subfolders hold only what the page ships.
bool InGameFolder(const char* path) { return std::strchr(path, '/') == nullptr; }

// Whether the folder's files were read from the storage since the program last read a key or
// took or let go of the folder lock: what it holds of them is then what the storage holds, as far
// as this tab can know before another tab has had a turn.
bool freshFolder = false;

// The folder's files as the storage holds them, put in place before the game looks at one.
int Refresh() {
  if (freshFolder) return 0;
  if (HostResult(LoadStoredFolder()) != 0) return -1;
  freshFolder = true;
  return 0;
}
int Refresh(const char* path) { return InGameFolder(path) ? Refresh() : 0; }

int WebOpen(const char* path, int flags, int mode) {
  if ((flags & O_ACCMODE) == O_RDONLY && Refresh(path) != 0) return -1;
  return PosixHostFiles().open(path, flags, mode);
}

int WebStat(const char* path, struct stat* st) {
  return Refresh(path) != 0 ? -1 : PosixHostFiles().stat(path, st);
}

int WebLstat(const char* path, struct stat* st) {
  return Refresh(path) != 0 ? -1 : PosixHostFiles().lstat(path, st);
}

// A listing of the game folder names the files another tab has stored too.
int WebListFolder(const char* folder, std::vector<std::string>& names) {
  if (std::strcmp(folder, ".") == 0 && Refresh() != 0) return -1;
  return PosixHostFiles().listFolder(folder, names);
}

int WebFileReplaced(const char* path) {
  return InGameFolder(path) ? HostResult(StoreFile(path)) : 0;
}

// The folder lock's file exists in this tab's memory only; the lock itself is the site's.
// Closing the file releases it, as closing a locked file does on the disk.
int lockFd = -1;

void Unlock(int fd) {
  if (fd != lockFd) return;
  ReleaseSiteLock();
  lockFd = -1;
  ForgetStoredReads();
}

// Under the lock every file is read anew: another tab may have replaced it just before.
int WebFlock(int fd, int operation) {
  if ((operation & LOCK_UN) != 0) {
    Unlock(fd);
    return 0;
  }
  ForgetStoredReads();
  if (HostResult(TakeSiteLock((operation & LOCK_NB) == 0)) != 0) return -1;
  lockFd = fd;
  return 0;
}

int WebClose(int fd) {
  Unlock(fd);
  return PosixHostFiles().close(fd);
}

HostFileOps WebHostFiles() {
  HostFileOps ops = PosixHostFiles();
  ops.open = WebOpen;
  ops.close = WebClose;
  ops.flock = WebFlock;
  ops.stat = WebStat;
  ops.lstat = WebLstat;
  ops.listFolder = WebListFolder;
  ops.fileReplaced = WebFileReplaced;
  return ops;
}

}  // namespace

void ForgetStoredReads() { freshFolder = false; }

const HostFileOps& RealHostFiles() {
  static const HostFileOps ops = WebHostFiles();
  return ops;
}

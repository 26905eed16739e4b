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

#include <cstring>
#include <string>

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

// The DOS error number of a storage call's result.
int HostResult(int result) {
  return result == kStored        ? 0
         : result == kStorageFull ? kDiskWriteError
         : result == kLockHeld    ? kLockViolation
                                  : kHardwareFailure;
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
  if (const int error = HostResult(LoadStoredFolder())) return error;
  freshFolder = true;
  return 0;
}
int Refresh(const char* path) { return InGameFolder(path) ? Refresh() : 0; }

int WebLookUp(const char* path, HostEntry& entry) {
  const int error = Refresh(path);
  return error != 0 ? error : PosixHostFiles().lookUp(path, entry);
}

int WebOpenToRead(const char* path, HostFile& file) {
  const int error = Refresh(path);
  return error != 0 ? error : PosixHostFiles().openToRead(path, file);
}

// A listing of the game folder names the files another tab has stored too.
int WebListFolder(const char* folder, std::vector<std::string>& names) {
  if (std::strcmp(folder, ".") == 0) {
    if (const int error = Refresh()) return error;
  }
  return PosixHostFiles().listFolder(folder, names);
}

// The file being replaced, stored once it is renamed. The game replaces one file at a time.
std::string replacing;

int WebBeginReplacement(const char* target, const char* temporaryName, HostFile& file) {
  replacing = target;
  return PosixHostFiles().beginReplacement(target, temporaryName, file);
}

int WebFinishReplacement(HostFile file) {
  const int error = PosixHostFiles().finishReplacement(file);
  if (error != 0 || !InGameFolder(replacing.c_str())) return error;
  return HostResult(StoreFile(replacing.c_str()));
}

// The folder lock is the site's, for every tab: the page's folder is the only one with the
// player's files. A browser without locks leaves the folder unlocked, as a disk without them.
// Under the lock every file is read anew: another tab may have replaced it just before.
constexpr HostFile kSiteLock = 0;

int WebLockFolder(const char*, const char*, HostFile& lock) {
  lock = kNoHostFile;
  ForgetStoredReads();
  const int result = TakeSiteLock(false);
  if (result != kStored && result != kNoLocks) return HostResult(result);
  lock = kSiteLock;
  return 0;
}

void WebUnlockFolder(HostFile lock) {
  if (lock != kSiteLock) return;
  ReleaseSiteLock();
  ForgetStoredReads();
}

HostFileOps WebHostFiles() {
  HostFileOps ops = PosixHostFiles();
  ops.lookUp = WebLookUp;
  ops.openToRead = WebOpenToRead;
  ops.listFolder = WebListFolder;
  ops.beginReplacement = WebBeginReplacement;
  ops.finishReplacement = WebFinishReplacement;
  ops.lockFolder = WebLockFolder;
  ops.unlockFolder = WebUnlockFolder;
  return ops;
}

}  // namespace

void ForgetStoredReads() { freshFolder = false; }

const HostFileOps& RealHostFiles() {
  static const HostFileOps ops = WebHostFiles();
  return ops;
}

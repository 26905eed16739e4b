// The host's files on Windows: UTF-16 paths, binary file descriptors over Windows handles, a
// replacing rename that is on the disk when it returns, the folder lock as a lock of the whole
// lock file, and Windows' errors as the DOS numbers. Windows' links (reparse points) are not
// followed where a file is made: there one is refused.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dos/hostfs.h"
#include "host/windows/utf16.h"

namespace {

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  if (slash == std::string::npos) return ".";
  return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

bool IsFolder(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(Utf16FromUtf8(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool IsMissing(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
         error == ERROR_INVALID_NAME || error == ERROR_BAD_PATHNAME || error == ERROR_DIRECTORY;
}

// The DOS error number of a failed call on `path`.
int DosError(DWORD error, const std::string& path) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME: return IsFolder(FolderOf(path)) ? kFileNotFound : kPathNotFound;
    case ERROR_DIRECTORY: return kPathNotFound;
    case ERROR_TOO_MANY_OPEN_FILES: return kTooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
    case ERROR_DIR_NOT_EMPTY: return kFileAccessDenied;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return kDiskWriteError;
    case ERROR_WRITE_PROTECT: return kDiskWriteProtected;
    default: return kHardwareFailure;
  }
}

HANDLE HandleOf(HostFile file) { return reinterpret_cast<HANDLE>(_get_osfhandle(file)); }

// Files are opened to be shared every way, so that a file open in one game can still be read,
// replaced or removed by another, as on POSIX.
int OpenHandle(const std::string& path, DWORD access, DWORD creation, DWORD flags,
               HostFile& file) {
  const HANDLE handle =
      CreateFileW(Utf16FromUtf8(path).c_str(), access,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, creation,
                  FILE_ATTRIBUTE_NORMAL | flags, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return DosError(GetLastError(), path);
  BY_HANDLE_FILE_INFORMATION info;
  // Only plain files of the disk: a device, a pipe or a link there is no file of the game.
  if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &info) ||
      (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
    CloseHandle(handle);
    return kFileAccessDenied;
  }
  file = _open_osfhandle(reinterpret_cast<intptr_t>(handle),
                         _O_BINARY | (access == GENERIC_READ ? _O_RDONLY : 0));
  if (file < 0) {
    CloseHandle(handle);
    return kTooManyOpenFiles;
  }
  return 0;
}

int LookUp(const char* path, HostEntry& entry) {
  entry = {};
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(Utf16FromUtf8(path).c_str(), GetFileExInfoStandard, &data)) {
    const DWORD error = GetLastError();
    return IsMissing(error) ? 0 : DosError(error, path);
  }
  entry.kind = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? EntryKind::kFolder
                                                                       : EntryKind::kFile;
  entry.readOnly = (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
  return 0;
}

int ListFolder(const char* folder, std::vector<std::string>& names) {
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW(Utf16FromUtf8(std::string(folder) + "\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    return IsMissing(error) ? kPathNotFound : DosError(error, folder);
  }
  names.clear();
  do {
    const std::wstring_view name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(Utf8FromUtf16(name));
  } while (FindNextFileW(search, &found));
  const DWORD error = GetLastError();
  FindClose(search);
  return error == ERROR_NO_MORE_FILES ? 0 : DosError(error, folder);
}

// The game follows no link on Windows: every name stands for itself.
int ResolveLink(const char* path, std::string& resolved) {
  resolved = path;
  return 0;
}

int OpenToRead(const char* path, HostFile& file) {
  return OpenHandle(path, GENERIC_READ, OPEN_EXISTING, 0, file);
}

// The files opened to write, which are flushed to the disk before they are closed.
std::vector<HostFile> writing;

int OpenToWrite(const char* path, HostFile& file) {
  const int error = OpenHandle(path, GENERIC_WRITE, CREATE_ALWAYS, 0, file);
  if (error == 0) writing.push_back(file);
  return error;
}

int Read(HostFile file, void* buffer, std::size_t count, std::size_t& done) {
  DWORD got = 0;
  done = 0;
  if (ReadFile(HandleOf(file), buffer, static_cast<DWORD>(count), &got, nullptr)) {
    done = got;
    return 0;
  }
  const DWORD error = GetLastError();
  return error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF ? 0 : DosError(error, "");
}

int Write(HostFile file, const void* bytes, std::size_t count) {
  const char* next = static_cast<const char*>(bytes);
  while (count > 0) {
    DWORD put = 0;
    if (!WriteFile(HandleOf(file), next, static_cast<DWORD>(count), &put, nullptr)) {
      return DosError(GetLastError(), "");
    }
    if (put == 0) return kDiskWriteError;
    next += put;
    count -= put;
  }
  return 0;
}

int FlushAndClose(HostFile file) {
  const int error = FlushFileBuffers(HandleOf(file)) ? 0 : DosError(GetLastError(), "");
  _close(file);
  return error;
}

int Close(HostFile file) {
  if (std::erase(writing, file) == 1) return FlushAndClose(file);
  _close(file);
  return 0;
}

// A replacement under way.
struct Replacement {
  HostFile file = kNoHostFile;  // the temporary file
  std::string temporary, target;
  DWORD volume = 0, indexHigh = 0, indexLow = 0;  // the temporary file as made
};
std::vector<Replacement> replacements;

std::vector<Replacement>::iterator FindReplacement(HostFile file) {
  return std::find_if(replacements.begin(), replacements.end(),
                      [file](const Replacement& r) { return r.file == file; });
}

// Whether the temporary name still holds the file the replacement made.
bool StillMade(const Replacement& r) {
  const HANDLE handle = CreateFileW(Utf16FromUtf8(r.temporary).c_str(), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info;
  const bool same = GetFileInformationByHandle(handle, &info) &&
                    info.dwVolumeSerialNumber == r.volume && info.nFileIndexHigh == r.indexHigh &&
                    info.nFileIndexLow == r.indexLow;
  CloseHandle(handle);
  return same;
}

// Clears the temporary name: whatever stands there is left over from a crash or put there by
// someone else, and is never written through.
int RemoveLeftover(const std::string& path) {
  const std::wstring name = Utf16FromUtf8(path);
  const DWORD attributes = GetFileAttributesW(name.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    return IsMissing(error) ? 0 : DosError(error, path);
  }
  const bool removed = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0
                           ? RemoveDirectoryW(name.c_str())
                           : DeleteFileW(name.c_str());
  return removed ? 0 : DosError(GetLastError(), path);
}

int BeginReplacement(const char* target, const char* temporaryName, HostFile& file) {
  Replacement r;
  r.target = target;
  const std::string folder = FolderOf(target);
  r.temporary = folder == "." ? std::string(temporaryName) : folder + "/" + temporaryName;
  if (const int error = RemoveLeftover(r.temporary)) return error;
  if (const int error = OpenHandle(r.temporary, GENERIC_WRITE, CREATE_NEW,
                                   FILE_FLAG_OPEN_REPARSE_POINT, r.file)) {
    return error;
  }
  BY_HANDLE_FILE_INFORMATION info;
  GetFileInformationByHandle(HandleOf(r.file), &info);
  r.volume = info.dwVolumeSerialNumber;
  r.indexHigh = info.nFileIndexHigh;
  r.indexLow = info.nFileIndexLow;
  file = r.file;
  replacements.push_back(std::move(r));
  return 0;
}

// Ends a replacement; the temporary file is removed unless it has been renamed or another file
// has taken its name.
int EndReplacement(HostFile file, bool fileOpen, bool renamed) {
  const auto found = FindReplacement(file);
  if (found == replacements.end()) return kFileNotOpen;
  const Replacement r = std::move(*found);
  replacements.erase(found);
  if (fileOpen) _close(file);
  if (!renamed && StillMade(r) && !DeleteFileW(Utf16FromUtf8(r.temporary).c_str())) {
    return DosError(GetLastError(), r.temporary);
  }
  return 0;
}

// The rename replaces the file at the target in one step, and returns once the new entry is on
// the disk.
int FinishReplacement(HostFile file) {
  const auto found = FindReplacement(file);
  if (found == replacements.end()) return kFileNotOpen;
  const Replacement r = *found;
  int error = FlushAndClose(file);
  if (error == 0 && !StillMade(r)) error = kFileAccessDenied;
  if (error == 0 &&
      !MoveFileExW(Utf16FromUtf8(r.temporary).c_str(), Utf16FromUtf8(r.target).c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    error = DosError(GetLastError(), r.target);
  }
  EndReplacement(file, false, error == 0);
  return error;
}

int AbandonReplacement(HostFile file) { return EndReplacement(file, true, false); }

// The whole lock file, exclusively; a try fails at once while another holds it.
int LockFolder(const char* folder, const char* lockName, HostFile& lock) {
  const std::string path = std::string_view(folder) == "." ? std::string(lockName)
                                                           : std::string(folder) + "/" + lockName;
  if (lock == kNoHostFile) {
    if (const int error = OpenHandle(path, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS,
                                     FILE_FLAG_OPEN_REPARSE_POINT, lock)) {
      return error;
    }
  }
  OVERLAPPED from{};
  if (LockFileEx(HandleOf(lock), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD,
                 MAXDWORD, &from)) {
    return 0;
  }
  const DWORD error = GetLastError();
  if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING) return kLockViolation;
  _close(std::exchange(lock, kNoHostFile));
  return DosError(error, path);
}

// Closing the lock file releases the lock.
void UnlockFolder(HostFile lock) { _close(lock); }

constexpr HostFileOps kWindowsOps{LookUp,           ListFolder,         ResolveLink,
                                  OpenToRead,       OpenToWrite,        Read,
                                  Write,            Close,              BeginReplacement,
                                  FinishReplacement, AbandonReplacement, LockFolder,
                                  UnlockFolder};

}  // namespace

const HostFileOps& RealHostFiles() { return kWindowsOps; }

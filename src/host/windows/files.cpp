// The host file calls on Windows, behind the file seam's POSIX-shaped table: UTF-16 paths, binary
// file descriptors over Windows handles, a replacing rename that is on the disk when it returns,
// the folder lock as a lock of the whole lock file, and Windows' errors as the errno values the
// DOS file layer maps to its numbers.
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstdint>

#include "dos/hostfs.h"
#include "host/windows/utf16.h"

namespace {

int Fail(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME: errno = ENOENT; break;
    case ERROR_DIRECTORY: errno = ENOTDIR; break;
    case ERROR_TOO_MANY_OPEN_FILES: errno = EMFILE; break;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION: errno = EACCES; break;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: errno = EEXIST; break;
    case ERROR_DIR_NOT_EMPTY: errno = ENOTEMPTY; break;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: errno = ENOSPC; break;
    case ERROR_WRITE_PROTECT: errno = EROFS; break;
    case ERROR_LOCK_VIOLATION:
    case ERROR_IO_PENDING: errno = EWOULDBLOCK; break;
    case ERROR_CANT_RESOLVE_FILENAME: errno = ELOOP; break;
    case ERROR_INVALID_HANDLE:
    case ERROR_INVALID_FUNCTION: errno = EINVAL; break;
    default: errno = EIO; break;
  }
  return -1;
}

HANDLE HandleOf(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

// Files are opened to be shared every way, so that a file open in one game can still be read,
// replaced or removed by another, as on POSIX.
int Open(const char* path, int flags, int) {
  const int access = flags & (O_RDONLY | O_WRONLY | O_RDWR);
  const DWORD wanted = access == O_RDONLY ? GENERIC_READ
                       : access == O_WRONLY ? GENERIC_WRITE
                                            : GENERIC_READ | GENERIC_WRITE;
  DWORD creation = OPEN_EXISTING;
  if ((flags & O_CREAT) != 0) {
    creation = (flags & O_EXCL) != 0 ? CREATE_NEW : (flags & O_TRUNC) != 0 ? CREATE_ALWAYS : OPEN_ALWAYS;
  } else if ((flags & O_TRUNC) != 0) {
    creation = TRUNCATE_EXISTING;
  }
  const DWORD attributes = (flags & O_NOFOLLOW) != 0 ? FILE_FLAG_OPEN_REPARSE_POINT : 0;
  HANDLE handle = CreateFileW(Utf16FromUtf8(path).c_str(), wanted,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              creation, FILE_ATTRIBUTE_NORMAL | attributes, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return Fail(GetLastError());
  BY_HANDLE_FILE_INFORMATION info;
  if ((flags & O_NOFOLLOW) != 0 && GetFileInformationByHandle(handle, &info) &&
      (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    CloseHandle(handle);
    errno = ELOOP;
    return -1;
  }
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle),
                                 _O_BINARY | (access == O_RDONLY ? _O_RDONLY : 0));
  if (fd < 0) CloseHandle(handle);
  return fd;
}

ssize_t Read(int fd, void* buffer, std::size_t count) {
  DWORD got = 0;
  if (ReadFile(HandleOf(fd), buffer, static_cast<DWORD>(count), &got, nullptr)) return got;
  const DWORD error = GetLastError();
  return error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF ? 0 : Fail(error);
}

ssize_t Write(int fd, const void* buffer, std::size_t count) {
  DWORD put = 0;
  if (WriteFile(HandleOf(fd), buffer, static_cast<DWORD>(count), &put, nullptr)) return put;
  return Fail(GetLastError());
}

int Sync(int fd) { return FlushFileBuffers(HandleOf(fd)) ? 0 : Fail(GetLastError()); }

int Close(int fd) { return _close(fd); }

int Unlink(const char* path) {
  return DeleteFileW(Utf16FromUtf8(path).c_str()) ? 0 : Fail(GetLastError());
}

// Replaces the file at `to`, if any, in one step, and returns once the new entry is on the disk.
int Rename(const char* from, const char* to) {
  return MoveFileExW(Utf16FromUtf8(from).c_str(), Utf16FromUtf8(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
             ? 0
             : Fail(GetLastError());
}

// The rename is written through already; a folder has nothing more to sync.
int SyncFolder(const char*) { return 0; }

// The whole file, exclusively; with LOCK_NB it fails at once while another holds it.
int Lock(int fd, int operation) {
  OVERLAPPED from{};
  if ((operation & LOCK_UN) != 0) {
    return UnlockFileEx(HandleOf(fd), 0, MAXDWORD, MAXDWORD, &from) ? 0 : Fail(GetLastError());
  }
  const DWORD how = LOCKFILE_EXCLUSIVE_LOCK | ((operation & LOCK_NB) != 0 ? LOCKFILE_FAIL_IMMEDIATELY : 0);
  return LockFileEx(HandleOf(fd), how, 0, MAXDWORD, MAXDWORD, &from) ? 0 : Fail(GetLastError());
}

void Describe(DWORD attributes, std::uint64_t size, DWORD links, struct stat* st) {
  *st = {};
  st->st_mode = static_cast<unsigned short>(
      ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? S_IFDIR : S_IFREG) | S_IREAD |
      ((attributes & FILE_ATTRIBUTE_READONLY) != 0 ? 0 : S_IWRITE));
  st->st_size = static_cast<_off_t>(size);
  st->st_nlink = static_cast<short>(links);
}

int Stat(const char* path, struct stat* st) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(Utf16FromUtf8(path).c_str(), GetFileExInfoStandard, &data)) {
    return Fail(GetLastError());
  }
  Describe(data.dwFileAttributes, std::uint64_t{data.nFileSizeHigh} << 32 | data.nFileSizeLow, 1, st);
  return 0;
}

int Fstat(int fd, struct stat* st) {
  const HANDLE handle = HandleOf(fd);
  if (GetFileType(handle) != FILE_TYPE_DISK) {
    *st = {};
    st->st_mode = S_IFCHR;
    return 0;
  }
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(handle, &info)) return Fail(GetLastError());
  Describe(info.dwFileAttributes, std::uint64_t{info.nFileSizeHigh} << 32 | info.nFileSizeLow,
           info.nNumberOfLinks, st);
  return 0;
}

int ListFolder(const char* folder, std::vector<std::string>& names) {
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW(Utf16FromUtf8(std::string(folder) + "\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return Fail(GetLastError());
  names.clear();
  do {
    const std::wstring_view name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(Utf8FromUtf16(name));
  } while (FindNextFileW(search, &found));
  const DWORD error = GetLastError();
  FindClose(search);
  return error == ERROR_NO_MORE_FILES ? 0 : Fail(error);
}

int FileReplaced(const char*) { return 0; }

int RemoveFolder(const char* path) {
  return RemoveDirectoryW(Utf16FromUtf8(path).c_str()) ? 0 : Fail(GetLastError());
}

constexpr HostFileOps kWindowsOps{Open,  Read, Write,      Sync, Close, Unlink,
                                  Rename, SyncFolder, Lock, Stat, Stat,  Fstat,
                                  ListFolder, FileReplaced, RemoveFolder};

}  // namespace

const HostFileOps& RealHostFiles() { return kWindowsOps; }

// The player's own game folder, %APPDATA%\Zelvara, for the installed game. An installed tree
// (the installer's, or the zip's unpacked) holds the shipped files in defaults\ beside the
// program; the folder is made from them on the first start and completed on every start, and the
// game then plays in it, so that the player's settings and hiscores live apart from the installed
// files and survive an upgrade and a removal. A program without defaults\ beside it (a build's
// game folder) plays in its current folder, as on every host.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "host/windows/player_folder.h"

namespace fs = std::filesystem;

namespace {

// As long as the game's own folder lock waits for another holder.
constexpr DWORD kLockWaitMilliseconds = 10'000;

fs::path ProgramFolder() {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD size = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (size < name.size()) {
      name.resize(size);
      return fs::path(name).parent_path();
    }
    name.resize(name.size() * 2);
  }
}

[[noreturn]] void Fail(const fs::path& folder) {
  std::fprintf(stderr, "zelvara: cannot set up the game folder %s\n",
               reinterpret_cast<const char*>(folder.u8string().c_str()));
  std::exit(1);
}

// Two first starts at once (a double click) set the folder up in turn, under the game's own
// folder lock, so that neither meets the other's half-made files. A lock that stays held longer
// than the game would wait for it lets the set-up go on: every step takes "already there" as done.
HANDLE LockFolder(const fs::path& folder) {
  const HANDLE lock = CreateFileW((folder / L"zelvara.lck").c_str(), GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (lock == INVALID_HANDLE_VALUE) return lock;
  const ULONGLONG until = GetTickCount64() + kLockWaitMilliseconds;
  OVERLAPPED whole{};
  while (!LockFileEx(lock, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD,
                     MAXDWORD, &whole) &&
         GetTickCount64() < until) {
    Sleep(20);
  }
  return lock;
}

// A shipped file copied where the folder has nothing of its name yet, whole under a name of this
// start's own, made new (never over something standing there), and then renamed, so that an
// interrupted first start leaves no half file and the game's own temporary file is never
// touched. A file that another start put at the name meanwhile stays as it is.
void CopyOnce(const fs::path& from, const fs::path& to, const fs::path& folder) {
  if (fs::exists(fs::symlink_status(to))) return;
  const fs::path temporary =
      folder / (L".zelvara-setup." + std::to_wstring(GetCurrentProcessId()));
  if (!CopyFileW(from.c_str(), temporary.c_str(), TRUE)) Fail(folder);
  const bool moved = MoveFileExW(temporary.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH) ||
                     GetLastError() == ERROR_ALREADY_EXISTS;
  DeleteFileW(temporary.c_str());
  if (!moved) Fail(folder);
}

}  // namespace

void EnterPlayerFolder() {
  const fs::path defaults = ProgramFolder() / L"defaults";
  std::error_code failed;
  if (!fs::is_regular_file(defaults / L"zelvara.ini", failed)) return;
  const wchar_t* appData = _wgetenv(L"APPDATA");
  if (appData == nullptr || *appData == L'\0') {
    std::fprintf(stderr, "zelvara: APPDATA is not set, so there is no game folder\n");
    std::exit(1);
  }
  const fs::path folder = fs::path(appData) / L"Zelvara";
  fs::create_directories(folder, failed);
  if (failed) Fail(folder);
  const HANDLE lock = LockFolder(folder);
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(defaults, failed)) {
    const fs::path to = folder / fs::relative(entry.path(), defaults);
    if (entry.is_directory()) {
      fs::create_directories(to, failed);
      if (failed) Fail(folder);
    } else {
      CopyOnce(entry.path(), to, folder);
    }
  }
  if (failed) Fail(folder);
  if (lock != INVALID_HANDLE_VALUE) CloseHandle(lock);  // the game takes it whenever it saves
  if (!SetCurrentDirectoryW(folder.c_str())) Fail(folder);
}

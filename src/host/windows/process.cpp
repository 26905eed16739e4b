// The process on Windows: its standard files, the console's character set, and the two clocks.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "dos/cp850.h"
#include "dos/host_clock.h"
#include "dos/system.h"
#include "host/windows/player_folder.h"

// Windows' C library turns each LF written to a file in text mode into CR LF, so the run-time
// error's CR LF would become CR CR LF: standard output and error take bytes as they are. The
// installed game then moves to the player's folder.
void PrepareProcess() {
  const struct {
    std::FILE* stream;
    const char* mode;
  } standard[] = {{stdin, "rb"}, {stdout, "wb"}, {stderr, "wb"}};
  for (const auto& [stream, mode] : standard) {
    if (_get_osfhandle(_fileno(stream)) < 0) std::freopen("NUL", mode, stream);
    _setmode(_fileno(stream), _O_BINARY);
  }
  EnterPlayerFolder();
}

bool StandardOutputIsUtf8Terminal() {
  return _isatty(_fileno(stdout)) != 0 && GetConsoleOutputCP() == CP_UTF8;
}

std::int64_t HostLocalHundredthsOfDay() {
  SYSTEMTIME local;
  GetLocalTime(&local);
  const std::int64_t seconds =
      local.wHour * std::int64_t{3600} + local.wMinute * 60 + (local.wSecond < 59 ? local.wSecond : 59);
  return seconds * 100 + local.wMilliseconds / 10;
}

std::int64_t HostRunningHundredths() { return static_cast<std::int64_t>(GetTickCount64() / 10); }

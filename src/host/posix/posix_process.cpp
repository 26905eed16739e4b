// The process on a POSIX host, the desktop's and the page's: its standard files, the terminal's
// character set, and the two clocks.
#include <fcntl.h>
#include <langinfo.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <csignal>
#include <cstring>
#include <ctime>

#include "dos/cp850.h"
#include "dos/host_clock.h"
#include "dos/system.h"

void PrepareProcess() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    // open() takes the lowest free number, which is this one when it is closed.
    if (fcntl(fd, F_GETFD) < 0 && open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY) < 0) {
      break;
    }
  }
  std::signal(SIGPIPE, SIG_IGN);
}

bool StandardOutputIsUtf8Terminal() {
  if (isatty(STDOUT_FILENO) == 0) return false;
  std::setlocale(LC_CTYPE, "");
  return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

std::int64_t HostLocalHundredthsOfDay() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  const std::int64_t seconds =
      local.tm_hour * std::int64_t{3600} + local.tm_min * 60 + std::min(local.tm_sec, 59);
  return seconds * 100 + now.tv_nsec / 10'000'000;
}

std::int64_t HostRunningHundredths() {
  timespec running{};
  clock_gettime(CLOCK_MONOTONIC, &running);
  return std::int64_t{running.tv_sec} * 100 + running.tv_nsec / 10'000'000;
}

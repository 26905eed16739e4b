// The time of day: the host's local clock, or a virtual clock that moves on at every key read.
#include "platform/clock.h"

#include <ctime>

namespace {
constexpr int kSecondsPerDay = 24 * 60 * 60;

bool virtualClock = false;
int virtualSeconds = 0;  // seconds since midnight
int virtualStep = 0;

int WrapDay(long seconds) {
  return static_cast<int>(((seconds % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay);
}
}  // namespace

void GetTime(std::uint16_t& hour, std::uint16_t& minute, std::uint16_t& second,
             std::uint16_t& hundredths) {
  if (virtualClock) {
    hour = static_cast<std::uint16_t>(virtualSeconds / 3600);
    minute = static_cast<std::uint16_t>(virtualSeconds / 60 % 60);
    second = static_cast<std::uint16_t>(virtualSeconds % 60);
    hundredths = 0;
    return;
  }
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  hour = static_cast<std::uint16_t>(local.tm_hour);
  minute = static_cast<std::uint16_t>(local.tm_min);
  // A leap second shows as 59, as the time of day never had a 60.
  second = static_cast<std::uint16_t>(local.tm_sec > 59 ? 59 : local.tm_sec);
  hundredths = static_cast<std::uint16_t>(now.tv_nsec / 10'000'000);
}

void UseVirtualClock(int hour, int minute, int second, int stepSeconds) {
  virtualClock = true;
  virtualSeconds = WrapDay(hour * 3600L + minute * 60L + second);
  virtualStep = stepSeconds;
}

void UseRealClock() { virtualClock = false; }

void AdvanceVirtualClock() {
  if (virtualClock) virtualSeconds = WrapDay(static_cast<long>(virtualSeconds) + virtualStep);
}

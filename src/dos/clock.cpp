// The time of day: the host's local clock, or a virtual clock that moves on at every key read.
#include "dos/clock.h"

#include <algorithm>
#include <ctime>
#include <utility>

namespace {
constexpr int kSecondsPerDay = 24 * 60 * 60;

bool virtualClock = false;
int virtualSeconds = 0;  // seconds since midnight
int virtualStep = 0;

int WrapDay(long seconds) {
  return static_cast<int>(((seconds % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay);
}

long Hundredths(const timespec& t) { return t.tv_sec * 100L + t.tv_nsec / 10'000'000L; }

// The local time of day is read once, at the first call, and from then on moved on by a clock
// that only runs forward at the real rate. So the time a game takes is the time that passed: a
// change to or from daylight saving time, or the system clock set back or forward during a game,
// does not turn its twenty seconds into a day or an hour. The time of day shown drifts from the
// wall clock by such a change until the program starts again, which nothing here relies on.
long RealHundredthsOfDay() {
  static const auto [startOfDay, startOfRun] = [] {
    timespec now{}, running{};
    clock_gettime(CLOCK_REALTIME, &now);
    clock_gettime(CLOCK_MONOTONIC, &running);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    // A leap second counts as 59, as the time of day never had a 60.
    const long seconds = local.tm_hour * 3600L + local.tm_min * 60L + std::min(local.tm_sec, 59);
    return std::pair{seconds * 100 + now.tv_nsec / 10'000'000L, Hundredths(running)};
  }();
  timespec running{};
  clock_gettime(CLOCK_MONOTONIC, &running);
  return (startOfDay + Hundredths(running) - startOfRun) % (kSecondsPerDay * 100L);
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
  const long hundredthsOfDay = RealHundredthsOfDay();
  hour = static_cast<std::uint16_t>(hundredthsOfDay / 360'000);
  minute = static_cast<std::uint16_t>(hundredthsOfDay / 6'000 % 60);
  second = static_cast<std::uint16_t>(hundredthsOfDay / 100 % 60);
  hundredths = static_cast<std::uint16_t>(hundredthsOfDay % 100);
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

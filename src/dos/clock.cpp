// The time of day: the host's local clock, or a virtual clock that moves on at every key read.
#include "dos/clock.h"

#include <utility>

#include "dos/host_clock.h"

namespace {
constexpr int kSecondsPerDay = 24 * 60 * 60;
constexpr std::int64_t kHundredthsPerDay = std::int64_t{kSecondsPerDay} * 100;

bool virtualClock = false;
int virtualSeconds = 0;  // seconds since midnight
int virtualStep = 0;

int WrapDay(std::int64_t seconds) {
  return static_cast<int>(((seconds % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay);
}

// The local time of day is read once, at the first call, and from then on moved on by a clock
// that only runs forward at the real rate. So the time a game takes is the time that passed: a
// change to or from daylight saving time, or the system clock set back or forward during a game,
// does not turn its twenty seconds into a day or an hour. The time of day shown drifts from the
// wall clock by such a change until the program starts again, which nothing here relies on.
std::int64_t RealHundredthsOfDay() {
  static const auto [startOfDay, startOfRun] =
      std::pair{HostLocalHundredthsOfDay(), HostRunningHundredths()};
  return (startOfDay + HostRunningHundredths() - startOfRun) % kHundredthsPerDay;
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
  const std::int64_t hundredthsOfDay = RealHundredthsOfDay();
  hour = static_cast<std::uint16_t>(hundredthsOfDay / 360'000);
  minute = static_cast<std::uint16_t>(hundredthsOfDay / 6'000 % 60);
  second = static_cast<std::uint16_t>(hundredthsOfDay / 100 % 60);
  hundredths = static_cast<std::uint16_t>(hundredthsOfDay % 100);
}

void UseVirtualClock(int hour, int minute, int second, int stepSeconds) {
  virtualClock = true;
  virtualSeconds = WrapDay(hour * std::int64_t{3600} + minute * 60 + second);
  virtualStep = stepSeconds;
}

void UseRealClock() { virtualClock = false; }

void AdvanceVirtualClock() {
  if (virtualClock) virtualSeconds = WrapDay(std::int64_t{virtualSeconds} + virtualStep);
}

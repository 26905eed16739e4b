// The game clock: whole seconds from the start of a game, across midnight.
#include "game/clock.h"

#include "dos/clock.h"

namespace {
std::int32_t SecondsOfDay(const TimeOfDay& t) {
  // Hundredths are left out: 10:00:00.99 to 10:00:01.00 counts as a whole second.
  return std::int32_t{t.hour} * 3600 + std::int32_t{t.minute} * 60 + std::int32_t{t.second};
}

TimeOfDay Now() {
  TimeOfDay now{};
  GetTime(now.hour, now.minute, now.second, now.hundredths);
  return now;
}
}  // namespace

TimeOfDay StartClock() { return Now(); }

TimeOfDay ClockStartedAgo(std::int32_t seconds) {
  TimeOfDay start = Now();
  std::int32_t second = SecondsOfDay(start) - seconds;
  if (second < 0) second += 86400;  // before midnight
  start.hour = static_cast<std::uint16_t>(second / 3600);
  start.minute = static_cast<std::uint16_t>(second / 60 % 60);
  start.second = static_cast<std::uint16_t>(second % 60);
  return start;
}

std::int32_t ElapsedSeconds(const TimeOfDay& gameClock) {
  const TimeOfDay now = Now();
  const std::int32_t start = SecondsOfDay(gameClock);
  std::int32_t end = SecondsOfDay(now);
  // An earlier time of day than the start means midnight has passed; a game is taken to last
  // less than a day.
  if (start > end) end += 86400;
  return end - start;
}

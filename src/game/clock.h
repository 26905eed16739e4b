// The game clock: whole seconds from the start of a game, across midnight.
#pragma once

#include <cstdint>

struct TimeOfDay {
  std::uint16_t hour, minute, second, hundredths;
};

// The time of day a game starts at, which the game keeps as its clock.
TimeOfDay StartClock();
// The clock of a game that has run for `seconds` (less than a day) up to now.
TimeOfDay ClockStartedAgo(std::int32_t seconds);
// Whole seconds from the clock's start to now.
std::int32_t ElapsedSeconds(const TimeOfDay& gameClock);

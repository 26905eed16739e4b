// The game clock: whole seconds from the start of a game, across midnight.
#pragma once

#include <cstdint>

struct TimeOfDay {
  std::uint16_t hour, minute, second, hundredths;
};

// The time of day a game starts at, which the game keeps as its clock.
TimeOfDay StartClock();
// Whole seconds from the clock's start to now.
std::int32_t ElapsedSeconds(const TimeOfDay& gameClock);

// The game clock: whole seconds from the start of a game, across midnight.
#pragma once

#include <cstdint>

struct TimeOfDay {
  std::uint16_t hour, minute, second, hundredths;
};
extern TimeOfDay GameClock;

void StartClock();
std::int32_t ElapsedSeconds();

// The host's two clocks under the time of day (clock.h); each host has its own (host/<family>/).
#pragma once

#include <cstdint>

// The local time of day, in hundredths of a second since midnight; a leap second counts as 59,
// as the time of day never had a 60.
std::int64_t HostLocalHundredthsOfDay();
// A clock that only runs forward, at the real rate, in hundredths of a second from any start.
std::int64_t HostRunningHundredths();

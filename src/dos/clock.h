// The time of day, through one seam: the host's clock, or a virtual clock for headless runs and
// tests that moves on a fixed number of seconds at every key read.
#pragma once

#include <cstdint>

void GetTime(std::uint16_t& hour, std::uint16_t& minute, std::uint16_t& second,
             std::uint16_t& hundredths);

// Switches to the virtual clock: it starts at the given time (hundredths 0) and moves on
// `stepSeconds` whole seconds at every key read that waits.
void UseVirtualClock(int hour, int minute, int second, int stepSeconds);
void UseRealClock();
// Called by the keyboard at every waiting key read.
void AdvanceVirtualClock();

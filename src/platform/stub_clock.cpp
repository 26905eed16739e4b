// TEMPORARY stand-ins until the clock lands.
#include "platform/clock.h"
void GetTime(std::uint16_t& h, std::uint16_t& m, std::uint16_t& s, std::uint16_t& c) { h = m = s = c = 0; }
void UseVirtualClock(int, int, int, int) {}
void UseRealClock() {}
void AdvanceVirtualClock() {}

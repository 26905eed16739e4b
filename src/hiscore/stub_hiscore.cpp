// TEMPORARY stand-ins until the hiscore subsystem lands.
#include "hiscore/hiscore.h"
void RecordResult(std::uint8_t, std::int32_t) {}
void ShowHiscores() {}

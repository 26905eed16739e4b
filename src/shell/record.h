// Recording a game's result: the table read, the name asked, the entry inserted, the table shown.
#pragma once

#include <cstdint>

void RecordResult(std::uint8_t pegs, std::int32_t seconds, bool practiceMode);

// The hiscore table screen: the stored entries with rank, name, pegs left and seconds.
#pragma once

#include <string>

// The table in the hiscore file, which is created empty when there is none.
void ShowHiscores(bool practiceMode);
// A plain table already read, as the recording of a result leaves it.
void ShowHiscoreTable(const std::string& table, bool practiceMode);

// Test support for the hiscore table: plain and scrambled tables, and their texts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "hiscore/hiscore.h"

inline constexpr std::string_view kPlainHeader = "Zelvara 0.1 Hiscore table!\r\n";

// The plain file holding these entries, exactly as the game writes it.
std::string PlainTable(const std::vector<HiscoreEntry>& entries);
// The bytes through the scrambling transform (either way).
std::string Scrambled(std::string bytes);
// Ten entries (1 to 10 pegs, 100 seconds each), named "E1" to "E10".
std::vector<HiscoreEntry> FullTable();
// Texts 26 to 33 set to short words, so that the screens draw something known.
void SetHiscoreTexts();

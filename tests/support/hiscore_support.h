// Test support for the hiscore table: plain and scrambled tables, and an in-process screen that
// keeps a copy of the screen at every key wait.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "hiscore/hiscore.h"
#include "platform/graph.h"

inline constexpr std::string_view kPlainHeader = "Zelvara 0.1 Hiscore table!\r\n";

// The plain file holding these entries, exactly as the game writes it.
std::string PlainTable(const std::vector<HiscoreEntry>& entries);
// The bytes through the scrambling transform (either way).
std::string Scrambled(std::string bytes);
// Ten entries (1 to 10 pegs, 100 seconds each), named "E1" to "E10".
std::vector<HiscoreEntry> FullTable();
// Texts 26 to 33 set to short words, so that the screens draw something known.
void SetHiscoreTexts();

// Opens the screen in-process with the given keys; when they run out a read ends the program with
// 255. Each key wait keeps a copy of the screen as the player saw it then.
void OpenRecordingScreen(std::string_view keys);
const std::vector<ScreenPixels>& ScreensAtKeyWaits();

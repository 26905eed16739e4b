// The settings file "zelvara.ini": the language in use and the six direction keys.
#pragma once

#include <array>
#include <cstdint>
#include <string>

extern std::string LanguageFilePath;
// The help file, which lies beside the language file: the language path's last four characters,
// whatever they are, give way to ".hlp"; a path too short to lose four characters keeps them all.
// Empty while no language is named.
std::string HelpFilePath();
// DirectionKeys[k] is the key of direction k, 1 to 6 (index 0 unused).
extern std::array<std::uint8_t, 7> DirectionKeys;
// The directions bound to a key, direction d as bit d (1 << d); 0 when it is bound to none. The
// six keys need not differ, so one key may name several directions.
std::uint8_t DirectionsOfKey(std::uint8_t key);

enum class SettingsSection { kKeys, kLanguage };

void LoadSettings();
void ReadLanguageSection(class TextFile& f);
void ReadKeysSection(class TextFile& f);
// Replaces one section's values, keeping every other line. The language variant takes the chosen
// language file's name as the directory search gave it.
void RewriteSettingsSection(SettingsSection section, const std::string& languageFileName = {});

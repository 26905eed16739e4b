// The settings file "zelvara.ini": the language in use and the six direction keys.
#pragma once

#include <array>
#include <cstdint>
#include <string>

extern std::string LanguageFilePath;
extern std::string HelpFilePath;
// DirectionKeys[k] is the key of direction k, 1 to 6 (index 0 unused).
extern std::array<std::uint8_t, 7> DirectionKeys;

enum class SettingsSection { kKeys, kLanguage };

void LoadSettings();
void ReadLanguageSection(class TextFile& f);
void ReadKeysSection(class TextFile& f);
// Replaces one section's values, keeping every other line. The language variant takes the chosen
// language file's name as the directory search gave it.
void RewriteSettingsSection(SettingsSection section, const std::string& languageFileName = {});

// TEMPORARY stand-ins until the settings subsystem lands.
#include "settings/language.h"
#include "settings/screens.h"
#include "settings/settings.h"
std::array<std::string, kTextCount + 1> Texts;
std::string LanguageName;
std::string LanguageFilePath, HelpFilePath;
std::array<std::uint8_t, 7> DirectionKeys{};
void LoadSettings() {}
void AssignKeys() {}
void ChooseLanguage() {}

// The language file and the text table that every screen draws its words from.
#pragma once

#include <array>
#include <string>

constexpr int kTextCount = 33;
// Texts[1] to Texts[33] (index 0 unused), numbered as the screens refer to them.
extern std::array<std::string, kTextCount + 1> Texts;
extern std::string LanguageName;

void LoadLanguage(const std::string& path);

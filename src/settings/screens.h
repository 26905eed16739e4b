// The two screens that change the settings: key assignment and language selection.
#pragma once

#include <array>
#include <cstdint>
#include <string>

void AssignKeys(bool practiceMode);
void ShowKeys();
void SaveKeys();

struct LanguageEntry {
  std::string fileName;
  std::string displayName;
  std::int16_t x, y;
};
constexpr int kLanguageListCapacity = 100;
struct LanguageListStore {
  std::array<LanguageEntry, kLanguageListCapacity + 1> entries;  // entries 1 to count
  std::int16_t count = 0;
};
extern LanguageListStore LanguageList;

void ChooseLanguage(bool practiceMode);

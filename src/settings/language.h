// The language file and the text table that every screen draws its words from.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// The texts of a language file: line 1 is the language's name, line n + 1 holds text n.
enum TextNumber : int {
  kPegCountLabel = 1,       // over the peg count in the game's panel
  kTitle = 2,               // the panel title of every screen
  kSubtitle = 3,            // read and kept, never shown
  kNewGameItem = 4,         // the seven main menu items, 4 to 10 in menu order
  kHiscoresItem = 5,
  kAssignKeysItem = 6,
  kLanguageItem = 7,
  kHelpItem = 8,
  kCreditsItem = 9,
  kExitItem = 10,
  kKeyListHeading = 11,     // over the list of direction keys
  kKeyPrompt = 12,          // "<text 12> <direction> :" asks for one direction's key
  kStoreKeysQuestion = 13,  // whether to store the new keys
  kDirectionsHeading = 14,  // read and kept, never shown
  kFirstDirectionName = 15, // the names of directions 1 to 6, texts 15 to 20
  kChangeKeysQuestion = 21, // whether to change the keys
  kYes = 22,                // its first character is the yes letter of both questions
  kInstalledLanguages = 23, // over the list of language files
  kCurrentLanguage = 24,    // over the name of the language in use
  kTimeLabel = 25,          // over the seconds in the game's panel
  kNameEntryFirstLine = 26, // the three lines of the name entry, 26 to 28
  kNameEntrySecondLine = 27,
  kNameEntryThirdLine = 28,
  kHiscoreTitle = 29,       // the table screen's title and its three column heads
  kNameColumn = 30,
  kPegsColumn = 31,
  kTimeColumn = 32,
  kPracticeBanner = 33,     // drawn by the frame in practice mode
};
constexpr int kTextCount = 33;
// Texts[1] to Texts[33] (index 0 unused), indexed by TextNumber.
extern std::array<std::string, kTextCount + 1> Texts;
extern std::string LanguageName;

void LoadLanguage(const std::string& path);

// An installed language: its file in "lng" and the name on its first line.
struct LanguageEntry {
  std::string fileName;
  std::string displayName;
};
constexpr int kLanguageListCapacity = 100;
struct LanguageListStore {
  std::array<LanguageEntry, kLanguageListCapacity + 1> entries;  // entries 1 to count
  std::int16_t count = 0;
};
// The language files "lng\*.lng" in the order the directory search gives them, at most 100.
LanguageListStore ReadLanguageList();

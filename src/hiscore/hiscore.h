// The hiscore table: the scrambled file, ranking and insertion, name entry, the table screen.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class TextFile;

struct HiscoreEntry {
  std::string name;
  std::int32_t pegs;
  std::int32_t seconds;
};

// Element 0 is the key's length, 59; elements 1 to 59 its characters.
extern std::array<std::uint8_t, 60> ScrambleKey;

void LoadScrambleKey();
bool HiscoreFileExists();
void CreateHiscoreFile();

void RecordResult(std::uint8_t pegs, std::int32_t seconds);
std::string EnterName();
void ShowHiscores();

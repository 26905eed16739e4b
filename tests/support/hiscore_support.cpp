// Test support for the hiscore table.
#include "support/hiscore_support.h"

#include "settings/language.h"

std::string PlainTable(const std::vector<HiscoreEntry>& entries) {
  std::string plain(kPlainHeader);
  for (const HiscoreEntry& e : entries) {
    plain += e.name + "\r\n" + std::to_string(e.pegs) + "\r\n" + std::to_string(e.seconds) + "\r\n";
  }
  return plain;
}

std::string Scrambled(std::string bytes) {
  ScrambleHiscoreFile(bytes);
  return bytes;
}

std::vector<HiscoreEntry> FullTable() {
  std::vector<HiscoreEntry> entries;
  // A character, not a string, before the number: "E" + std::to_string(k) draws a false
  // -Wrestrict from GCC 12 at -O2.
  for (int k = 1; k <= 10; ++k) entries.push_back({'E' + std::to_string(k), k, 100});
  return entries;
}

void SetHiscoreTexts() {
  Texts[26] = "Well played!";
  Texts[27] = "You made it into the table.";
  Texts[28] = "Your name, please:";
  Texts[29] = "Hiscores";
  Texts[30] = "Name";
  Texts[31] = "Pegs";
  Texts[32] = "Time";
}

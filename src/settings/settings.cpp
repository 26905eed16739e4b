// The settings file "zelvara.ini": reading the language and the six direction keys, and replacing
// one section's values while every other line stays as it was.
#include "settings/settings.h"

#include "dos/dosfile.h"
#include "settings/language.h"

std::string LanguageFilePath;
std::array<std::uint8_t, 7> DirectionKeys{};

namespace {

constexpr const char* kSettingsFile = "zelvara.ini";
constexpr const char* kLanguageHeader = "[language]";
constexpr const char* kKeysHeader = "[keys]";

}  // namespace

void LoadSettings() {
  TextFile f;
  Assign(f, kSettingsFile);
  Reset(f);
  // A header counts only when the whole line equals it. The values that follow a header are read
  // by the section itself, so a value line is never mistaken for a header. The end test comes
  // after the line is handled: even an empty file gives one (empty) line.
  do {
    const std::string line = ReadLn(f);
    if (line == kLanguageHeader) ReadLanguageSection(f);
    if (line == kKeysHeader) ReadKeysSection(f);
  } while (!Eof(f));
  Close(f);
}

void ReadLanguageSection(TextFile& f) {
  LanguageFilePath = ReadLn(f);
  LoadLanguage(LanguageFilePath);
}

std::string HelpFilePath() {
  const std::size_t length = LanguageFilePath.size();
  if (length == 0) return {};
  return (length >= 4 ? LanguageFilePath.substr(0, length - 4) : LanguageFilePath) + ".hlp";
}

std::uint8_t DirectionsOfKey(std::uint8_t key) {
  std::uint8_t directions = 0;
  for (std::uint8_t d = 1; d <= 6; ++d) {
    if (DirectionKeys[d] == key) directions |= static_cast<std::uint8_t>(1u << d);
  }
  return directions;
}

void ReadKeysSection(TextFile& f) {
  // Each key is the first character of its line. An empty line thus gives its carriage return,
  // 13, and skipping the rest of the line then passes the whole next line too; at the end of the
  // file every key still to come is 26. Both follow from the line rules of every text file, so a
  // settings file that a player edited by hand reads the way any DOS text reader would take it.
  for (int k = 1; k <= 6; ++k) {
    DirectionKeys[k] = ReadChar(f);
    SkipLn(f);
  }
}

// The folder lock is held from the read to the replacement, so that a change made by another game
// on the same folder meanwhile is read and kept, not overwritten.
void RewriteSettingsSection(SettingsSection section, const std::string& languageFileName) {
  const char* header = section == SettingsSection::kKeys ? kKeysHeader : kLanguageHeader;
  const auto writeValues = [&](TextFile& out) {
    if (section == SettingsSection::kKeys) {
      for (int k = 1; k <= 6; ++k) WriteLn(out, std::string(1, static_cast<char>(DirectionKeys[k])));
    } else {
      WriteLn(out, ("lng\\" + languageFileName).substr(0, kMaxStringLength));
    }
  };
  FolderLock lock(kSettingsFile);
  TextFile in, out;
  Assign(in, kSettingsFile);
  Reset(in);
  RewriteReplacement(out, kSettingsFile);
  // Every line is copied with a CR LF, the last one included; only the values of the section are
  // replaced, and they are dropped whatever they hold (even a header, in a short keys section).
  bool found = false;
  do {
    const std::string line = ReadLn(in);
    WriteLn(out, line);
    if (line != header) continue;
    found = true;
    for (int k = 1; k <= (section == SettingsSection::kKeys ? 6 : 1); ++k) SkipLn(in);
    writeValues(out);
  } while (!Eof(in));
  // A file without the section gets it at its end, so that what the player confirmed is stored.
  if (!found) {
    WriteLn(out, header);
    writeValues(out);
  }
  Close(in);
  // The new file takes the old one's place in one step, so that a crash at any moment leaves a
  // complete settings file, old or new.
  ReplaceFile(out);
}

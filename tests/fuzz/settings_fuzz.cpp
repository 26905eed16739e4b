// Fuzzes the settings file: LoadSettings with the language load it makes, then both variants of
// the section rewrite. A fatal error is an expected ending of a load; the rewrite of a file that
// could be read never fails, and it leaves a whole new file and no temporary one.
#include <fuzzer/FuzzedDataProvider.h>

#include <filesystem>

#include "fuzz_support.h"
#include "settings/settings.h"

// The shipped languages lie in lng/, and lng/fuzz.lng is the input's own language file.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  UseMemoryHost();
  for (const auto& entry : std::filesystem::directory_iterator(ZELVARA_SOURCE_DIR "/data/lng")) {
    CopyRealFile(entry.path(), "lng/" + entry.path().filename().string());
  }
  SaveMemoryFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  RestoreMemoryFolder();
  FuzzedDataProvider input(data, size);
  const std::string keys = input.ConsumeBytesAsString(6) + std::string(6, 'k');
  const std::string language = input.ConsumeRandomLengthString(4096);
  const std::string settings = input.ConsumeRemainingBytesAsString();
  WriteFile("lng/fuzz.lng", language);
  WriteFile("zelvara.ini", settings);

  LanguageFilePath.clear();
  if (Survive(LoadSettings)) return 0;
  // Set only when the file has a language section.
  Check(LanguageFilePath.size() <= 255);

  for (int k = 1; k <= 6; ++k) DirectionKeys[k] = static_cast<std::uint8_t>(keys[k - 1]);
  Check(!Survive([] { RewriteSettingsSection(SettingsSection::kKeys); }));
  Check(!FileExists("zelvara.tmp"));
  Check(Survive([] { RewriteSettingsSection(SettingsSection::kLanguage, "fuzz.lng"); }) ==
        std::nullopt);
  Check(!FileExists("zelvara.tmp"));
  const std::string rewritten = ReadFile("zelvara.ini");
  Check(rewritten.ends_with("\r\n"));
  return 0;
}

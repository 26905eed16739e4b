// Test support for the hiscore table.
#include "support/hiscore_support.h"

#include <deque>
#include <memory>

#include "platform/display.h"
#include "settings/language.h"

namespace {

std::deque<unsigned char> recordingKeys;
std::vector<ScreenPixels> recordedScreens;

class RecordingBackend : public DisplayBackend {
 public:
  void Present(const ScreenPixels& screen) override { recordedScreens.push_back(screen); }
  int NextKey() override {
    if (recordingKeys.empty()) return kKeysEnded;
    const unsigned char key = recordingKeys.front();
    recordingKeys.pop_front();
    return key;
  }
  void Finish(const ScreenPixels&) override {}
};

}  // namespace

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

void OpenRecordingScreen(std::string_view keys) {
  recordingKeys.assign(keys.begin(), keys.end());
  recordedScreens.clear();
  OpenGraphicsWith(std::make_unique<RecordingBackend>());
}

const std::vector<ScreenPixels>& ScreensAtKeyWaits() { return recordedScreens; }

// The in-process screen of the tests, the fuzz targets and the benchmarks.
#include "support/test_screen.h"

#include <deque>
#include <memory>

#include "console/display.h"
#include "console/key_file.h"

namespace {

// Shared with the reader of the open screen, which takes bytes only as it needs them, so keys
// queued later still follow.
std::deque<unsigned char> queuedKeys;
int afterwards = kKeysEnded;
bool keepScreens = false;
int keyWaits = 0;
std::vector<ScreenPixels> keptScreens;

class ScriptedBackend : public DisplayBackend {
 public:
  void Present(const ScreenPixels& screen) override {
    ++keyWaits;
    if (keepScreens) keptScreens.push_back(screen);
  }
  int NextKey() override {
    const int key = reader_.Next();
    // A script the reader finds wrong still gives kKeysEnded; only a script that ran out without
    // an error goes on with afterwards.
    return key == kKeysEnded && reader_.error().empty() ? afterwards : key;
  }
  void Finish(const ScreenPixels&) override {}

 private:
  KeyFileReader reader_{[] {
    if (queuedKeys.empty()) return -1;
    // Unsigned, so that a byte 0xFF comes out as 255 and not as the -1 that marks the end.
    const unsigned char key = queuedKeys.front();
    queuedKeys.pop_front();
    return static_cast<int>(key);
  }};
};

}  // namespace

void OpenTestScreen(const TestScreen& script) {
  // The bytes are copied, so script.keys need not outlive this call.
  queuedKeys.assign(script.keys.begin(), script.keys.end());
  afterwards = script.afterwards;
  keepScreens = script.keepScreens;
  keyWaits = 0;
  keptScreens.clear();
  OpenGraphicsWith(std::make_unique<ScriptedBackend>());
}

void QueueKeys(std::string_view bytes) {
  queuedKeys.insert(queuedKeys.end(), bytes.begin(), bytes.end());
}

int KeyWaits() { return keyWaits; }

// The next OpenTestScreen empties this same vector.
const std::vector<ScreenPixels>& ScreensAtKeyWaits() { return keptScreens; }

std::string Press(int x, int y) {
  // The length 3 is needed because the literal starts with a zero byte. Press(12, 34) gives the
  // bytes 0 and 0xFF, then "P12,34;".
  return std::string("\0\xFFP", 3) + std::to_string(x) + "," + std::to_string(y) + ";";
}
std::string Drag(int x, int y) {
  return std::string("\0\xFFM", 3) + std::to_string(x) + "," + std::to_string(y) + ";";
}
std::string Wheel(int notches) { return std::string("\0\xFFW", 3) + std::to_string(notches) + ";"; }

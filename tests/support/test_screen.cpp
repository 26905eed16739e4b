// The in-process screen of the tests, the fuzz targets and the benchmarks.
#include "support/test_screen.h"

#include <deque>
#include <memory>

#include "platform/display.h"

namespace {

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
    if (queuedKeys.empty()) return afterwards;
    const unsigned char key = queuedKeys.front();
    queuedKeys.pop_front();
    return key;
  }
  void Finish(const ScreenPixels&) override {}
};

}  // namespace

void OpenTestScreen(const TestScreen& script) {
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

const std::vector<ScreenPixels>& ScreensAtKeyWaits() { return keptScreens; }

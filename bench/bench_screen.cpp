// The in-process screen the benchmarks draw on.
#include "bench_screen.h"

#include <memory>

namespace {

class FixedKeyBackend : public DisplayBackend {
 public:
  explicit FixedKeyBackend(int key) : key_(key) {}
  void Present(const ScreenPixels&) override {}
  // Answers at once and with the same key at every call, so a loop that waits for some other key
  // would never end.
  int NextKey() override { return key_; }
  void Finish(const ScreenPixels&) override {}

 private:
  int key_;
};

}  // namespace

void OpenBenchScreen(int key) {
  OpenGraphicsWith(std::make_unique<FixedKeyBackend>(key));
  SetFontFolder(ZELVARA_FONT_DIR);
}

// What the headless display is on every host: no screen at all, the screen kept as PNG files (a
// frame at every key wait, a screenshot at the end), and the keys read as a key file. A host gives
// the key file's bytes and the pause, which wait in its own way.
#pragma once

#include <string>

#include "console/backend.h"
#include "console/driver.h"
#include "console/key_file.h"

class HeadlessScreen : public DisplayBackend {
 public:
  explicit HeadlessScreen(const DriverConfig& config);

  void Present(const ScreenPixels& screen) override;
  // The keys end at a pointer event the file got wrong, with the reason on standard error.
  int NextKey() override;
  void Finish(const ScreenPixels& screen) override;

 protected:
  // The key file's next byte, waiting for it; -1 at its end, or when the keys end otherwise.
  virtual int NextByte() = 0;

 private:
  KeyFileReader reader_{[this] { return NextByte(); }};
  bool told_ = false;
  std::string screenshot_;
  std::string frames_;
  int frameCount_ = 0;
};

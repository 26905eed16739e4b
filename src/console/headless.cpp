// The headless display's frames, screenshot and key file, the same on every host.
#include "console/headless.h"

#include <cstdio>

#include "console/png.h"

HeadlessScreen::HeadlessScreen(const DriverConfig& config)
    : screenshot_(config.screenshot), frames_(config.frames) {}

// Does nothing without a frames folder. The counter rises before the name is formatted, so the
// first frame is 0001.png, and a frame that cannot be written still uses up its number.
void HeadlessScreen::Present(const ScreenPixels& screen) {
  if (frames_.empty()) return;
  char name[16];
  std::snprintf(name, sizeof name, "%04d.png", ++frameCount_);
  const std::string path = frames_ + (frames_.ends_with('/') ? "" : "/") + name;
  if (!WriteIndexedPng(path, screen)) std::fprintf(stderr, "cannot write the frame %s\n", path.c_str());
}

int HeadlessScreen::NextKey() {
  const int key = reader_.Next();
  // The reader answers kKeysEnded again on every later call, so told_ keeps the reason to one
  // message. A plain end of the file leaves error() empty and prints nothing.
  if (key == kKeysEnded && !reader_.error().empty() && !told_) {
    std::fprintf(stderr, "%s\n", reader_.error().c_str());
    told_ = true;
  }
  return key;
}

void HeadlessScreen::Finish(const ScreenPixels& screen) {
  if (screenshot_.empty()) return;
  if (!WriteIndexedPng(screenshot_, screen)) {
    std::fprintf(stderr, "cannot write the screenshot %s\n", screenshot_.c_str());
  }
}

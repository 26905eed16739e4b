// The headless display: no screen at all; keys come from a file or standard input, and the screen
// is kept as PNG files (a frame at every key wait, a screenshot at the end).
#include <cstdio>
#include <filesystem>

#include "platform/display.h"

namespace {

// Owns the key file it is given and closes it at destruction, except for standard input, which
// belongs to the process.
class HeadlessBackend : public DisplayBackend {
 public:
  HeadlessBackend(const DriverConfig& config, std::FILE* keys)
      : keys_(keys), screenshot_(config.screenshot), frames_(config.frames) {}

  ~HeadlessBackend() override {
    if (keys_ != nullptr && keys_ != stdin) std::fclose(keys_);
  }

  // ReadKey takes an extended key's two bytes after one call here, and ReadLineFromKeyboard a
  // whole line, so frames count waits, not bytes.
  void Present(const ScreenPixels& screen) override {
    if (frames_.empty()) return;
    char name[16];
    // Counts up before use: the first frame is 0001.png, and the 10000th simply grows to
    // 10000.png, which still fits the buffer.
    std::snprintf(name, sizeof name, "%04d.png", ++frameCount_);
    const std::string path = (std::filesystem::path(frames_) / name).string();
    if (!WriteIndexedPng(path, screen))
      std::fprintf(stderr, "cannot write the frame %s\n", path.c_str());
  }

  // Without a key file the keys end at the first read. Bytes come back as 0 to 255, so none can be
  // mistaken for kKeysEnded.
  int NextKey() override {
    const int key = keys_ != nullptr ? std::fgetc(keys_) : EOF;
    return key == EOF ? kKeysEnded : key;
  }

  void Finish(const ScreenPixels& screen) override {
    if (screenshot_.empty()) return;
    if (!WriteIndexedPng(screenshot_, screen)) {
      std::fprintf(stderr, "cannot write the screenshot %s\n", screenshot_.c_str());
    }
  }

 private:
  std::FILE* keys_;
  std::string screenshot_;
  std::string frames_;
  int frameCount_ = 0;
};

}  // namespace

std::unique_ptr<DisplayBackend> MakeHeadlessBackend(const DriverConfig& config) {
  std::FILE* keys = nullptr;
  if (config.keys == "-") {
    keys = stdin;
  } else if (!config.keys.empty()) {
    keys = std::fopen(config.keys.c_str(), "rb");
    if (keys == nullptr) {
      std::printf("Cannot read the key file \"%s\" named in the driver file.\n",
                  config.keys.c_str());
      return nullptr;
    }
  }
  if (!config.frames.empty()) {
    std::error_code failed;
    // A folder that already exists is no error; frames of the same number in it are written to
    // again.
    std::filesystem::create_directories(config.frames, failed);
    if (failed) {
      std::printf("Cannot make the frames folder \"%s\": %s.\n", config.frames.c_str(),
                  failed.message().c_str());
      // No backend exists yet to close the key file.
      if (keys != nullptr && keys != stdin) std::fclose(keys);
      return nullptr;
    }
  }
  return std::make_unique<HeadlessBackend>(config, keys);
}

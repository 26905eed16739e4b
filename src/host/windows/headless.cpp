// The headless display on Windows: no screen at all; keys come from a file or standard input, and
// the screen is kept as PNG files (a frame at every key wait, a screenshot at the end).
//
// The keys are read on a thread of their own, so that Ctrl+C or Ctrl+Break in the console (or a
// console's close) ends a wait for them, or a pause, at once: the read itself cannot be woken.
#include <windows.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include "console/headless.h"
#include "host/windows/backends.h"
#include "host/windows/utf16.h"

namespace {

struct Keys {
  std::mutex lock;
  std::condition_variable changed;
  std::deque<unsigned char> bytes;
  bool ended = false;
  bool interrupted = false;
};

// The keys of the headless screen last opened, for the console's handler, which runs on a thread
// of its own.
std::atomic<std::shared_ptr<Keys>*> consoleKeys{nullptr};

BOOL WINAPI OnConsoleEvent(DWORD) {
  if (std::shared_ptr<Keys>* current = consoleKeys.load()) {
    Keys& keys = **current;
    {
      const std::lock_guard held(keys.lock);
      keys.interrupted = true;
    }
    keys.changed.notify_all();
  }
  return TRUE;
}

// The reading thread shares the keys with the screen: it may still wait in its read when the
// screen has gone.
void ReadAll(HANDLE from, std::shared_ptr<Keys> shared) {
  Keys& keys = *shared;
  unsigned char buffer[4096];
  DWORD got = 0;
  while (ReadFile(from, buffer, sizeof buffer, &got, nullptr) && got > 0) {
    {
      const std::lock_guard held(keys.lock);
      keys.bytes.insert(keys.bytes.end(), buffer, buffer + got);
    }
    keys.changed.notify_all();
  }
  {
    const std::lock_guard held(keys.lock);
    keys.ended = true;
  }
  keys.changed.notify_all();
}

class HeadlessBackend : public HeadlessScreen {
 public:
  HeadlessBackend(const DriverConfig& config, std::shared_ptr<Keys> keys)
      : HeadlessScreen(config), keys_(std::move(keys)) {}

  bool Pause(int milliseconds) override {
    Keys& keys = *keys_;
    std::unique_lock held(keys.lock);
    keys.changed.wait_for(held, std::chrono::milliseconds(milliseconds),
                          [&keys] { return keys.interrupted; });
    return !keys.interrupted;
  }

 private:
  int NextByte() override {
    Keys& keys = *keys_;
    std::unique_lock held(keys.lock);
    keys.changed.wait(held, [&keys] { return keys.interrupted || keys.ended || !keys.bytes.empty(); });
    if (keys.interrupted || keys.bytes.empty()) return -1;
    const int byte = keys.bytes.front();
    keys.bytes.pop_front();
    return byte;
  }

  std::shared_ptr<Keys> keys_;
};

}  // namespace

std::unique_ptr<DisplayBackend> MakeHeadlessBackend(const DriverConfig& config) {
  HANDLE keys = nullptr;  // none: no keys at all
  if (config.keys == "-") {
    keys = GetStdHandle(STD_INPUT_HANDLE);
  } else if (!config.keys.empty()) {
    keys = CreateFileW(Utf16FromUtf8(config.keys).c_str(), GENERIC_READ,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (keys == INVALID_HANDLE_VALUE) {
      std::printf("Cannot read the key file \"%s\" named in the driver file.\n",
                  config.keys.c_str());
      return nullptr;
    }
  }
  if (!config.frames.empty()) {
    std::error_code failed;
    std::filesystem::create_directories(std::filesystem::path(Utf16FromUtf8(config.frames)), failed);
    if (failed) {
      std::printf("Cannot make the frames folder \"%s\": %s.\n", config.frames.c_str(),
                  failed.message().c_str());
      if (keys != nullptr && config.keys != "-") CloseHandle(keys);
      return nullptr;
    }
  }
  auto shared = std::make_shared<Keys>();
  if (keys == nullptr || keys == INVALID_HANDLE_VALUE) {
    shared->ended = true;
  } else {
    std::thread(ReadAll, keys, shared).detach();
  }
  // The handler's copy is never freed, so that it can be read at any moment.
  consoleKeys.store(new std::shared_ptr<Keys>(shared));
  SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
  return std::make_unique<HeadlessBackend>(config, std::move(shared));
}

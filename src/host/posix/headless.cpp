// The headless display: no screen at all; keys come from a file or standard input, and the screen
// is kept as PNG files (a frame at every key wait, a screenshot at the end).
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>

#include "console/headless.h"
#include "host/posix/desktop.h"

namespace {

// An interrupt signal (Ctrl+C) or a termination signal ends the keys at the next key read or
// during a wait for the folder lock, as Ctrl+Break does, so that the run still ends with 255
// after its screenshot, as the window does.
volatile std::sig_atomic_t interrupted = 0;

void OnInterrupt(int) { interrupted = 1; }

constexpr int kEndingSignals[] = {SIGINT, SIGTERM};

sigset_t EndingSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kEndingSignals) sigaddset(&set, signal);
  return set;
}

// Catches both, unless whoever started the program chose to ignore one.
void CatchInterrupt() {
  interrupted = 0;
  for (int signal : kEndingSignals) {
    struct sigaction previous {};
    sigaction(signal, nullptr, &previous);
    if (previous.sa_handler == SIG_IGN) continue;
    struct sigaction caught {};
    caught.sa_handler = OnInterrupt;
    sigemptyset(&caught.sa_mask);
    sigaction(signal, &caught, nullptr);  // no SA_RESTART: a waiting read returns at once
  }
}

class HeadlessBackend : public HeadlessScreen {
 public:
  HeadlessBackend(const DriverConfig& config, int keys) : HeadlessScreen(config), keys_(keys) {}
  HeadlessBackend(const HeadlessBackend&) = delete;
  HeadlessBackend& operator=(const HeadlessBackend&) = delete;

  ~HeadlessBackend() override {
    if (keys_ >= 0 && keys_ != STDIN_FILENO) close(keys_);
  }

  // The signals are held back between the check and the sleep, as in Fill.
  bool Pause(int milliseconds) override {
    const sigset_t ending = EndingSignals();
    sigset_t previous;
    sigprocmask(SIG_BLOCK, &ending, &previous);
    if (interrupted == 0) {
      const timespec wait{milliseconds / 1000, (milliseconds % 1000) * 1'000'000L};
      ppoll(nullptr, 0, &wait, &previous);
    }
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    return interrupted == 0;
  }

 private:
  // Reads the next bytes, waiting for them; false at the end of the keys or at an interrupt. The
  // signals are held back between their check and the wait, so that one arriving just then still
  // ends the wait instead of going unseen until the next byte.
  bool Fill() {
    if (keys_ < 0) return false;
    const sigset_t ending = EndingSignals();
    sigset_t previous;
    sigprocmask(SIG_BLOCK, &ending, &previous);
    ssize_t got = -1;
    while (interrupted == 0 && got < 0) {
      pollfd ready{keys_, POLLIN, 0};
      if (ppoll(&ready, 1, nullptr, &previous) < 0) {
        if (errno == EINTR) continue;
        break;
      }
      got = read(keys_, buffer_, sizeof buffer_);
      if (got < 0 && errno != EINTR && errno != EAGAIN) break;
    }
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    next_ = 0;
    filled_ = got > 0 && interrupted == 0 ? static_cast<int>(got) : 0;
    return filled_ > 0;
  }

  int NextByte() override {
    if (interrupted != 0 || (next_ == filled_ && !Fill())) return -1;
    return buffer_[next_++];
  }

  int keys_;  // -1 without keys
  unsigned char buffer_[4096];
  int next_ = 0, filled_ = 0;
};

}  // namespace

std::unique_ptr<DisplayBackend> MakeHeadlessBackend(const DriverConfig& config) {
  int keys = -1;
  if (config.keys == "-") {
    keys = STDIN_FILENO;
  } else if (!config.keys.empty()) {
    keys = open(config.keys.c_str(), O_RDONLY | O_CLOEXEC);
    if (keys < 0) {
      std::printf("Cannot read the key file \"%s\" named in the driver file.\n",
                  config.keys.c_str());
      return nullptr;
    }
  }
  if (!config.frames.empty()) {
    std::error_code failed;
    std::filesystem::create_directories(config.frames, failed);
    if (failed) {
      std::printf("Cannot make the frames folder \"%s\": %s.\n", config.frames.c_str(),
                  failed.message().c_str());
      if (keys >= 0 && keys != STDIN_FILENO) close(keys);
      return nullptr;
    }
  }
  CatchInterrupt();
  return std::make_unique<HeadlessBackend>(config, keys);
}

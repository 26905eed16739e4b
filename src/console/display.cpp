// Opening and closing the graphics screen: the installed user drivers, automatic detection, the
// driver file, and the display backend it chooses.
#include "console/display.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>
#include <vector>

#include "console/driver.h"
#include "console/keyboard.h"
#include "dos/clock.h"
#include "dos/dosname.h"
#include "dos/hostfs.h"
#include "dos/system.h"

namespace {

struct UserDriver {
  std::string name;
  DetectRoutine detect;
};

// The BGI library numbered its own drivers 1 to 10; user drivers come after them.
constexpr std::int16_t kFirstUserDriver = 11;

// A driver file is a few lines; one past this is not read, so that a huge file cannot take the
// memory it would fill.
constexpr std::size_t kMaxDriverFileSize = std::size_t{1} << 20;

std::vector<UserDriver> installedDrivers;

// The driver file of a driver: its name in lower case with ".drv", in the driver path, then in
// the current directory, with the letter case of the names not counting, as on DOS. Empty when
// neither holds it. `shown` is the DOS name of the one found, or of the first place when none is,
// and `why` then says what stands there.
std::string FindDriverFile(const std::string& name, const std::string& driverPath,
                           std::string& shown, std::string& why) {
  std::string file;
  for (char c : name) file += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  file += ".drv";
  std::vector<std::string> candidates;
  if (!driverPath.empty()) candidates.push_back(driverPath + "\\" + file);
  candidates.push_back(file);
  for (const std::string& candidate : candidates) {
    HostEntry entry;
    const int error = HostFiles().lookUp(HostPath(candidate).c_str(), entry);
    if (error == 0 && entry.kind == EntryKind::kFile) {
      shown = candidate;
      return HostPath(candidate);
    }
    if (candidate == candidates.front()) {
      shown = candidate;
      why = error != 0                           ? ErrorInWords(error)
            : entry.kind == EntryKind::kNone   ? ErrorInWords(kFileNotFound)
            : entry.kind == EntryKind::kFolder ? "it is a folder"
                                               : "it is not a plain file";
    }
  }
  return {};
}

// The driver file, read through the host file table as every game file is, as far as the bound
// and one byte more, never the whole of a huge file; none when it cannot be read, and `why`
// says why not.
std::optional<std::string> ReadDriverFile(const std::string& path, std::string& why) {
  HostFile file = kNoHostFile;
  if (const int error = HostFiles().openToRead(path.c_str(), file)) {
    why = ErrorInWords(error);
    return std::nullopt;
  }
  std::string text;
  char buffer[4096];
  std::size_t count = 1;
  int error = 0;
  while (text.size() <= kMaxDriverFileSize && count != 0 &&
         (error = HostFiles().read(file, buffer, sizeof buffer, count)) == 0) {
    text.append(buffer, count);
  }
  HostFiles().close(file);
  if (error != 0) {
    why = ErrorInWords(error);
    return std::nullopt;
  }
  text.resize(std::min(text.size(), kMaxDriverFileSize + 1));
  return text;
}

}  // namespace

std::int16_t InstallUserDriver(const std::string& name, DetectRoutine detect) {
  for (std::size_t i = 0; i < installedDrivers.size(); ++i) {
    if (installedDrivers[i].name == name) {
      installedDrivers[i].detect = detect;
      return static_cast<std::int16_t>(kFirstUserDriver + i);
    }
  }
  installedDrivers.push_back({name, detect});
  return static_cast<std::int16_t>(kFirstUserDriver + installedDrivers.size() - 1);
}

// Whatever goes wrong here leaves the screen closed, and the program finds out at its first
// drawing call, which ends it with the library's message and exit code 1: the outcome is not
// reported, on purpose, so one check reports every way of failing alike.
void InitGraph(std::int16_t driver, const std::string& driverPath) {
  const UserDriver* chosen = nullptr;
  if (driver == 0) {
    const auto detected = std::find_if(
        installedDrivers.begin(), installedDrivers.end(),
        [](const UserDriver& candidate) { return candidate.detect != nullptr && candidate.detect() >= 0; });
    if (detected == installedDrivers.end()) return;
    chosen = &*detected;
  } else if (driver >= kFirstUserDriver &&
             driver < kFirstUserDriver + static_cast<int>(installedDrivers.size())) {
    chosen = &installedDrivers[driver - kFirstUserDriver];
  } else {
    return;
  }

  // Without its driver file the screen does not open; standard error says why, as for the
  // other files of the game.
  std::string shown, why;
  const std::string path = FindDriverFile(chosen->name, driverPath, shown, why);
  if (path.empty()) {
    SayCannot("open", shown, why);
    return;
  }
  const std::optional<std::string> text = ReadDriverFile(path, why);
  if (!text) {
    SayCannot("read", shown, why);
    return;
  }
  if (text->size() > kMaxDriverFileSize) {
    std::printf("%s is longer than 1 MiB, which no driver file is\n", path.c_str());
    std::fflush(stdout);
    return;
  }
  std::string error;
  const std::optional<DriverConfig> config = ParseDriverFile(*text, error);
  if (!config) {
    std::printf("%s, %s\n", path.c_str(), error.c_str());
    std::fflush(stdout);
    return;
  }
  std::unique_ptr<DisplayBackend> opened = MakeDisplayBackend(*config);
  std::fflush(stdout);
  if (!opened) return;
  SetFontFolder(driverPath);
  if (config->virtualClock) {
    UseVirtualClock(config->clockHour, config->clockMinute, config->clockSecond, config->clockStep);
  }
  OpenGraphicsWith(std::move(opened));
}

// Back to text mode: the window closes (a headless run keeps its last screen as the screenshot).
void CloseGraph() {
  FinishBackend();
  SetGraphicsOpen(false);
}

void OpenGraphicsWith(std::unique_ptr<DisplayBackend> opened) {
  UseBackend(std::move(opened));
  ForgetPendingKey();
  SetGraphicsOpen(true);
}

void FinishPlatform() { FinishBackend(); }

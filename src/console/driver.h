// The driver file drv/svga256.drv: where the screen goes and how a headless run is fed.
// The console's and the hosts' own: the game opens the screen with InitGraph (graph.h), which
// reads it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

// The settings of drv/svga256.drv.
struct DriverConfig {
  enum class Output { kWindow, kHeadless } output = Output::kWindow;
  int scale = 2;            // window: integer zoom, 1 to 8
  bool fullscreen = false;  // window: start full screen
  std::string keys;         // headless: key file, "-" for standard input, empty for none
  std::string screenshot;   // headless: PNG written at the end
  std::string frames;       // headless: folder of numbered PNGs, one per key wait
  bool virtualClock = false;
  int clockHour = 0, clockMinute = 0, clockSecond = 0, clockStep = 0;

  bool operator==(const DriverConfig&) const = default;
};

// One setting of the driver file: its name, what it expects (the message for a bad value says
// so), and how a value applies to the settings (false when the name does not allow the value).
struct DriverSetting {
  std::string_view name;
  std::string_view expects;
  bool (*apply)(std::string_view value, DriverConfig& config);
};
// Every setting, in the order the messages and the README list them.
std::span<const DriverSetting> DriverSettings();

// Parses the text of a driver file. Returns nothing and sets `error` to a clear message for an
// unknown name or a bad value.
std::optional<DriverConfig> ParseDriverFile(const std::string& text, std::string& error);

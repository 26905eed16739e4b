// Reading the driver file drv/svga256.drv: where the screen goes and how a headless run is fed.
#include <algorithm>
#include <charconv>
#include <string_view>

#include "console/driver.h"

namespace {

// The result is a view into the caller's text, so it lives only as long as that text; blank input
// gives an empty view. Dropping '\r' lets files with CRLF line ends parse like the others.
std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// A whole decimal number of only digits within [low, high].
bool ParseNumber(std::string_view text, int low, int high, int& number) {
  // Six digits at most keep the value within 999999, so the conversion below cannot overflow an
  // int and its result needs no check. Leading zeros count towards the six.
  if (text.empty() || text.size() > 6) return false;
  // from_chars alone would take a minus sign and stop quietly at the first other character,
  // reading "4x" as 4.
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  std::from_chars(text.data(), text.data() + text.size(), number);
  // The number is already stored when the range check fails, so a caller must not use it after
  // false.
  return number >= low && number <= high;
}

// "HH:MM:SS", optionally followed by "+N", the seconds the clock moves on at every key read.
bool ParseClock(std::string_view text, DriverConfig& config) {
  const std::size_t plus = text.find('+');
  // Without a '+', plus is npos and substr takes the whole text.
  const std::string_view time = Trim(text.substr(0, plus));
  int step = 0;
  if (plus != std::string_view::npos && !ParseNumber(Trim(text.substr(plus + 1)), 0, 86399, step)) {
    return false;
  }
  // The fixed width keeps the substr calls below in range and makes leading zeros compulsory:
  // "9:05:00" is refused.
  if (time.size() != 8 || time[2] != ':' || time[5] != ':') return false;
  int hour = 0, minute = 0, second = 0;
  if (!ParseNumber(time.substr(0, 2), 0, 23, hour) ||
      !ParseNumber(time.substr(3, 2), 0, 59, minute) ||
      !ParseNumber(time.substr(6, 2), 0, 59, second)) {
    return false;
  }
  // Written only once every part has passed: "23:59:00+60" stores 23, 59, 0 and a step of 60.
  config.virtualClock = true;
  config.clockHour = hour;
  config.clockMinute = minute;
  config.clockSecond = second;
  config.clockStep = step;
  return true;
}

// Copies the value, which is only a view into the file's text. An empty value is refused, so "keys
// =" is an error and not a way to ask for none.
bool SetPath(std::string_view value, std::string& path) {
  path = value;
  return !path.empty();
}

// Every setting of the driver file, once. The unknown-name message and the README's table list
// them in this order.
constexpr DriverSetting kDriverSettings[] = {
    {"output", "window or headless",
     [](std::string_view value, DriverConfig& config) {
       if (value != "window" && value != "headless") return false;
       config.output =
           value == "window" ? DriverConfig::Output::kWindow : DriverConfig::Output::kHeadless;
       return true;
     }},
    {"scale", "a whole number from 1 to 8",
     [](std::string_view value, DriverConfig& config) {
       return ParseNumber(value, 1, 8, config.scale);
     }},
    {"fullscreen", "yes or no",
     [](std::string_view value, DriverConfig& config) {
       if (value != "yes" && value != "no") return false;
       config.fullscreen = value == "yes";
       return true;
     }},
    {"keys", "a path",
     [](std::string_view value, DriverConfig& config) { return SetPath(value, config.keys); }},
    {"screenshot", "a path",
     [](std::string_view value, DriverConfig& config) {
       return SetPath(value, config.screenshot);
     }},
    {"frames", "a path",
     [](std::string_view value, DriverConfig& config) { return SetPath(value, config.frames); }},
    {"clock", "HH:MM:SS, optionally followed by +N seconds per key read", ParseClock},
};

// Names match exactly, case included. The pointer leads into the constant table and stays valid;
// null means an unknown name.
const DriverSetting* FindSetting(std::string_view name) {
  for (const DriverSetting& setting : DriverSettings()) {
    if (setting.name == name) return &setting;
  }
  return nullptr;
}

std::string KnownNames() {
  std::string names;
  for (const DriverSetting& setting : DriverSettings()) {
    if (!names.empty()) names += ", ";
    names += setting.name;
  }
  return names;
}

}  // namespace

std::span<const DriverSetting> DriverSettings() { return kDriverSettings; }

// Settings not named keep their defaults, so an empty text is valid, and a repeated name takes its
// last value. The first bad line ends the parse and drops what was read; on success the error
// string is left untouched.
std::optional<DriverConfig> ParseDriverFile(const std::string& text, std::string& error) {
  DriverConfig config;
  std::string_view rest = text;
  // Blank and comment lines are counted too, so the number in a message matches the file.
  for (int lineNumber = 1; !rest.empty(); ++lineNumber) {
    std::string_view line = rest.substr(0, rest.find('\n'));
    // The extra one skips the '\n'. A last line without it has none to skip: for "scale=3", min(7,
    // 8) removes just the 7 characters left.
    rest.remove_prefix(std::min(rest.size(), line.size() + 1));
    // The comment is cut before the line is split, so no value, a path included, can hold a '#'.
    line = Trim(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    const std::string where = "line " + std::to_string(lineNumber) + ": ";
    // Only the first '=' splits the line: "keys = a=b" gives the value "a=b".
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      error = where + "expected \"name = value\", found \"" + std::string(line) + "\"";
      return std::nullopt;
    }
    const std::string_view name = Trim(line.substr(0, equals));
    const std::string_view value = Trim(line.substr(equals + 1));
    const DriverSetting* setting = FindSetting(name);
    if (setting == nullptr) {
      error = where + "unknown name \"" + std::string(name) + "\" (known: " + KnownNames() + ")";
      return std::nullopt;
    }
    if (!setting->apply(value, config)) {
      error = where + "bad value \"" + std::string(value) + "\" for " + std::string(name) +
              " (expected " + std::string(setting->expects) + ")";
      return std::nullopt;
    }
  }
  return config;
}

// Where the screen goes: the display backend chosen by the driver file, and the key source that
// comes with it. Platform-internal; the game sees only graph.h and keyboard.h.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/graph.h"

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

// A key byte, or kKeysEnded when there will be no more (Ctrl-Break, window closed, keys run out).
constexpr int kKeysEnded = -1;

class DisplayBackend {
 public:
  virtual ~DisplayBackend() = default;
  // Shows the screen; called each time the program is about to wait for a key or a line.
  virtual void Present(const ScreenPixels& screen) = 0;
  // The next key byte, blocking until there is one.
  virtual int NextKey() = 0;
  // The program ends, whatever the way (normal end, run-time error, Ctrl-Break).
  virtual void Finish(const ScreenPixels& screen) = 0;
};

// Both return nothing, after a message on standard output, when they cannot open: the headless
// one when its key file cannot be read or its frames folder made, the window one when no window
// can be opened (no display).
std::unique_ptr<DisplayBackend> MakeHeadlessBackend(const DriverConfig& config);
std::unique_ptr<DisplayBackend> MakeWindowBackend(const DriverConfig& config);
#ifdef __EMSCRIPTEN__
// The web build's one screen, the page's canvas, in the place of both.
std::unique_ptr<DisplayBackend> MakeCanvasBackend(const DriverConfig& config);
#endif

// The backend in force (none before InitGraph succeeds).
DisplayBackend* CurrentBackend();
// Opens the screen on the given backend without a driver file, as InitGraph would: a cleared
// screen and the drawing state of a fresh start. For tests and benchmarks.
void OpenGraphicsWith(std::unique_ptr<DisplayBackend> backend);

// Writes the screen as a 640 x 480 8-bit indexed PNG with the VGA palette; false on failure.
bool WriteIndexedPng(const std::string& path, const ScreenPixels& screen);

// Called once by the entry point whatever the way the program ends.
void FinishPlatform();

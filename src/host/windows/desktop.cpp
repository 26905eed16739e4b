// The Windows build's display back end: the window, or headless, as the driver file says.
#include "console/page.h"
#include "host/windows/backends.h"

std::unique_ptr<DisplayBackend> MakeDisplayBackend(const DriverConfig& config) {
  return config.output == DriverConfig::Output::kHeadless ? MakeHeadlessBackend(config)
                                                          : MakeWindowBackend(config);
}

// A window or a headless run has no page around its screen.
void ShowPageState(const PageState&) {}

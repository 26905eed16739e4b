// The Windows build's display back end: the window, or headless, as the driver file says.
#include "host/windows/backends.h"

std::unique_ptr<DisplayBackend> MakeDisplayBackend(const DriverConfig& config) {
  return config.output == DriverConfig::Output::kHeadless ? MakeHeadlessBackend(config)
                                                          : MakeWindowBackend(config);
}

// The Windows build's two back ends, between which the driver file's `output` chooses.
#pragma once

#include <memory>

#include "console/backend.h"

// Both return nothing, after a message on standard output, when they cannot open: the headless
// one when its key file cannot be read or its frames folder made, the window one when no window
// can be opened.
std::unique_ptr<DisplayBackend> MakeHeadlessBackend(const DriverConfig& config);
std::unique_ptr<DisplayBackend> MakeWindowBackend(const DriverConfig& config);

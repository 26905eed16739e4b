// Shared by the fuzz targets: the files in memory, the tests' in-process screen (whose keys, opened
// with `.afterwards = kEnter`, never run out), and running a reader to its end or to its fatal
// error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/keyboard.h"
#include "memory_host.h"
#include "support/test_screen.h"

// Runs f; returns the exit code when it ended the program (a fatal error is an expected outcome
// of bad input), nothing when it returned. Aborts on an exit code that no reader gives.
std::optional<int> Survive(const std::function<void()>& f);

// A property every input must keep; a broken one is a finding, as a crash is.
inline void Check(bool condition) {
  if (!condition) std::abort();
}

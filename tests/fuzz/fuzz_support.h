// Shared by the fuzz targets: the files in memory, a screen without a display whose keys never run
// out, and running a reader to its end or to its fatal error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "memory_host.h"

// Opens the in-process screen on a backend that shows nothing and answers every key read with
// the given key (Enter by default), so that screens that wait for keys run to their end.
void OpenNullScreen(std::uint8_t key = 13);

// Runs f; returns the exit code when it ended the program (a fatal error is an expected outcome
// of bad input), nothing when it returned. Aborts on an exit code that no reader gives.
std::optional<int> Survive(const std::function<void()>& f);

// A property every input must keep; a broken one is a finding, as a crash is.
inline void Check(bool condition) {
  if (!condition) std::abort();
}

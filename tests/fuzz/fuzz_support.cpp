// Shared by the fuzz targets: fatal endings.
#include "fuzz_support.h"

#include <cstdio>

#include "platform/system.h"

std::optional<int> Survive(const std::function<void()>& f) {
  try {
    f();
  } catch (const ProgramExit& exit) {
    // The numbers a reader may end with: file errors, a file read too far and a bad whole number.
    switch (exit.code) {
      case 2:
      case 3:
      case 4:
      case 5:
      case 100:
      case 101:
      case 106:
      case 150:
      case 162:
        return exit.code;
      default:
        std::fprintf(stderr, "unexpected exit code %d\n", exit.code);
        std::abort();
    }
  }
  return std::nullopt;
}

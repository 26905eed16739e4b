// Shared by the fuzz targets: fatal endings.
#include "fuzz_support.h"

#include <cstdio>

#include "dos/system.h"

std::optional<int> Survive(const std::function<void()>& f) {
  try {
    f();
  } catch (const ProgramExit& exit) {
    // The numbers a reader may end with: file errors, a file read too far and a bad whole number.
    switch (exit.code) {
      case kFileNotFound:
      case kPathNotFound:
      case kTooManyOpenFiles:
      case kFileAccessDenied:
      case kDiskReadError:
      case kDiskWriteError:
      case kInvalidNumericFormat:
      case kDiskWriteProtected:
      case kHardwareFailure:
        return exit.code;
      default:
        std::fprintf(stderr, "unexpected exit code %d\n", exit.code);
        std::abort();
    }
  }
  return std::nullopt;
}

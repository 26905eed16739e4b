// Shared by the fuzz targets: scratch folder, a screen without a display, and fatal endings.
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/system.h"

namespace {

class NullBackend : public DisplayBackend {
 public:
  explicit NullBackend(std::uint8_t key) : key_(key) {}
  void Present(const ScreenPixels&) override {}
  int NextKey() override { return key_; }
  void Finish(const ScreenPixels&) override {}

 private:
  std::uint8_t key_;
};

}  // namespace

void EnterScratchFolder(int* argc, char*** argv) {
  static bool entered = false;
  if (entered) return;
  entered = true;
  static std::vector<std::string> absolute;  // the rewritten arguments live as long as the run
  absolute.reserve(static_cast<std::size_t>(*argc));
  const std::string here = std::filesystem::current_path().string() + "/";
  for (int i = 1; i < *argc; ++i) {
    std::string arg = (*argv)[i];
    const std::size_t equals = arg.find('=');
    const bool pathFlag =
        arg.starts_with("-artifact_prefix=") || arg.starts_with("-exact_artifact_path=");
    if (!arg.starts_with("-") && !arg.starts_with("/")) {
      arg = here + arg;
    } else if (pathFlag && arg[equals + 1] != '/') {
      arg.insert(equals + 1, here);
    } else {
      continue;
    }
    absolute.push_back(arg);
    (*argv)[i] = absolute.back().data();
  }
  // In memory where the host offers it: every run writes files, and the rewrites sync them.
  std::string pattern = std::filesystem::is_directory("/dev/shm") ? "/dev/shm/zelvara-fuzz-XXXXXX"
                                                                  : "/tmp/zelvara-fuzz-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr || chdir(pattern.c_str()) != 0) std::abort();
  static const std::string folder = pattern;
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  });
}

void WriteFile(const std::string& name, std::string_view bytes) {
  const std::filesystem::path path(name);
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) std::abort();
}

std::string ReadFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool FileExists(const std::string& name) { return std::filesystem::exists(name); }

void OpenNullScreen(std::uint8_t key) { OpenGraphicsWith(std::make_unique<NullBackend>(key)); }

std::optional<int> Survive(const std::function<void()>& f) {
  try {
    f();
  } catch (const ProgramExit& exit) {
    // The numbers a reader may end with: file errors and a bad whole number.
    switch (exit.code) {
      case 2:
      case 3:
      case 4:
      case 5:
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

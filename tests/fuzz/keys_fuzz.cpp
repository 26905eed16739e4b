// Fuzzes the key file: the events its reader gives, then the menu and its screens played on them,
// pointer events among the keys. Every event is a key byte or a pointer event on the screen, and
// the program ends only when the keys do.
#include <filesystem>
#include <string>

#include "console/backend.h"
#include "console/graph.h"
#include "console/key_file.h"
#include "dos/system.h"
#include "fuzz_support.h"
#include "settings/settings.h"
#include "shell/menu.h"

namespace {

void CheckEvents(const std::string& keys) {
  std::size_t at = 0;
  KeyFileReader reader([&] { return at < keys.size() ? static_cast<unsigned char>(keys[at++]) : -1; });
  for (int code = reader.Next(); code != kKeysEnded; code = reader.Next()) {
    if (!IsPointerEvent(code)) {
      Check(code >= 0 && code <= 255);
      continue;
    }
    const Input event = PointerEventOf(code);
    Check(event.kind != Input::Kind::kKey && event.kind <= Input::Kind::kWheelDown);
    Check(event.x >= 0 && event.x < kScreenWidth && event.y >= 0 && event.y < kScreenHeight);
  }
  Check(reader.Next() == kKeysEnded);
}

// The main loop without the graphics start, on the scripted screen, which draws no pixels: the
// paths through the screens are what the keys reach, and the drawing, which takes no input but
// the texts (drawn from fuzzed files by the other targets), would cost most of each run. The fonts
// are left out too, so that the press boxes are measured in the quick bitmap font.
void PlayMenu() {
  LoadSettings();
  PlayMainMenu(false);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  UseMemoryHost();
  SetPixelsDrawn(false);
  for (const auto& entry : std::filesystem::directory_iterator(ZELVARA_SOURCE_DIR "/data/lng")) {
    CopyRealFile(entry.path(), "lng/" + entry.path().filename().string());
  }
  CopyRealFile(ZELVARA_SOURCE_DIR "/data/zelvara.ini", "zelvara.ini");
  SaveMemoryFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string keys(reinterpret_cast<const char*>(data), size);
  CheckEvents(keys);
  OpenTestScreen({.keys = keys});
  try {
    PlayMenu();
  } catch (const ProgramExit& exit) {
    Check(exit.code == 255);  // the keys ended, and nothing else
  }
  // What the run took is let go within it (the files it wrote, the keys' queue), so that the
  // fuzzer, which counts allocations against releases, has no leak to look for; the folder put
  // back is also the one the next run starts from.
  RestoreMemoryFolder();
  OpenTestScreen({});
  return 0;
}

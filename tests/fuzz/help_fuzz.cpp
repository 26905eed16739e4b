// Fuzzes the help page builder: ReadHelpPage on an arbitrary help file at an arbitrary first line,
// and the page after it. Every display line keeps to its 45 characters and the hyphen, and a
// file that gave one page gives the next.
#include <fuzzer/FuzzedDataProvider.h>

#include <filesystem>

#include "fuzz_support.h"
#include "settings/settings.h"
#include "shell/help.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  UseMemoryHost();
  CopyRealFile(std::filesystem::path(ZELVARA_FONT_DIR) / "rowmans.jhf", "rowmans.jhf");
  SaveMemoryFolder();
  OpenTestScreen({.afterwards = kEnter});
  LanguageFilePath = "lng\\fuzz.lng";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  RestoreMemoryFolder();
  FuzzedDataProvider input(data, size);
  // Mostly the first pages, where the text is; now and then beyond the end of a short file, and
  // rarely the last line the viewer scrolls to (each line up to it is skipped, which is slow).
  const std::uint8_t where = input.ConsumeIntegral<std::uint8_t>();
  HelpViewer viewer;
  viewer.topLine = where < 250 ? static_cast<std::int16_t>(1 + where % 8)
                   : where < 255
                       ? static_cast<std::int16_t>(9 + input.ConsumeIntegral<std::uint8_t>())
                       : std::int16_t{32767};
  WriteFile("lng/fuzz.hlp", input.ConsumeRemainingBytesAsString());
  if (Survive([&] { ReadHelpPage(viewer); })) return 0;
  for (int i = 1; i <= kHelpPageLines; ++i) Check(viewer.HelpPage[i].size() <= 46);
  // The next page too, rebuilt from the file as a step down does. (Drawing arbitrary text is the
  // language and font targets' business.)
  if (viewer.topLine < 32767) {
    ++viewer.topLine;
    Check(!Survive([&] { ReadHelpPage(viewer); }));
    for (int i = 1; i <= kHelpPageLines; ++i) Check(viewer.HelpPage[i].size() <= 46);
  }
  return 0;
}

// The page around the web build's screen told which screen is shown.
#include "shell/page_screen.h"

#include <string>

#include "settings/settings.h"

void ShowPageScreen(PageScreen screen, bool practiceMode) {
  const std::string keys(DirectionKeys.begin() + 1, DirectionKeys.end());
  ShowPageState({LanguageFilePath, keys, screen, practiceMode});
}

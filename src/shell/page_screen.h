// The page around the web build's screen told which screen is shown.
#pragma once

#include "console/page.h"

// With the language file and the direction keys in force, so that its words follow them.
void ShowPageScreen(PageScreen screen, bool practiceMode);

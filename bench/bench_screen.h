// The in-process screen the benchmarks draw on: the tests' scripted screen, with the built game's
// stroked fonts.
#pragma once

#include "console/graph.h"
#include "support/test_screen.h"

// Opens the screen on a back end that shows nothing and answers every key read with `key`
// (by default: no more keys).
inline void OpenBenchScreen(int key = kKeysEnded) {
  OpenTestScreen({.afterwards = key});
  SetFontFolder(ZELVARA_FONT_DIR);
}

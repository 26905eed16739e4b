// The in-process screen the benchmarks draw on.
#pragma once

#include "platform/display.h"

// Opens the screen on a backend that shows nothing and answers every key read with `key`
// (by default: no more keys), with the built game's stroked fonts.
void OpenBenchScreen(int key = kKeysEnded);

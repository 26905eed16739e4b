// Screenshots: the screen as an 8-bit palette PNG whose palette index is the colour number.
// Platform-internal, for the headless back end and its benchmark.
#pragma once

#include <string>

#include "console/graph.h"

// Writes the screen as a 640 x 480 8-bit indexed PNG with the VGA palette; false on failure.
bool WriteIndexedPng(const std::string& path, const ScreenPixels& screen);

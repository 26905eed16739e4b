// The in-process screen of the tests, the fuzz targets and the benchmarks: one back end that shows
// nothing and whose keys follow a script. No test framework here, so that all three can use it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/backend.h"
#include "console/graph.h"

// What the key reads of the screen get: the keys given, in order, and then `afterwards` at every
// read: kKeysEnded (by default) ends the program with 255 as Ctrl-Break does; a key, say kEnter,
// lets screens that wait for keys run to their end however many reads they make. The keys are
// read as a headless key file is, so Press, Drag and Wheel below write the pointer's events.
struct TestScreen {
  std::string_view keys = {};
  int afterwards = kKeysEnded;
  bool keepScreens = false;  // keep a copy of the screen at every key wait, as the player saw it
};

// Opens the screen in-process on that back end, as InitGraph would: a cleared screen and the
// drawing state of a fresh start.
void OpenTestScreen(const TestScreen& script = {});
// More keys, after those still queued.
void QueueKeys(std::string_view bytes);
// How many times the program waited for a key or a line since OpenTestScreen.
int KeyWaits();
// The screens at the key waits since OpenTestScreen, when it was asked to keep them.
const std::vector<ScreenPixels>& ScreensAtKeyWaits();

// The key file notation of a press at (x, y), the pressed pointer moved on to (x, y), and notches
// of the wheel (positive towards the player).
std::string Press(int x, int y);
std::string Drag(int x, int y);
std::string Wheel(int notches);

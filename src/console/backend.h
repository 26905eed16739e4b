// The display back end: what shows the screen to the player and hands back the keys, and the one
// in force. The console's and the hosts' own: the game draws through graph.h and reads keys
// through keyboard.h, which show the screen on the back end in force and take its keys.
//
// Each build has its own back ends and its own MakeDisplayBackend, in the file CMake chooses for
// it: desktop.cpp (the window, or headless as the driver file says) or web.cpp (the page's
// canvas, whatever the driver file says).
#pragma once

#include <memory>

#include "console/driver.h"
#include "console/graph.h"
#include "console/input.h"

// A key byte, or kKeysEnded when there will be no more (Ctrl-Break, window closed, keys run out).
constexpr int kKeysEnded = -1;
// Pointer events travel in the key queue among the key bytes, in the order they came, as numbers
// above every byte that pack the kind of event and its point of the screen: none is lost while
// the program draws, and a wait for one is the same blocking wait as for a key.
int PointerEventCode(Input::Kind kind, int x = 0, int y = 0);
bool IsPointerEvent(int code);
Input PointerEventOf(int code);

class DisplayBackend {
 public:
  virtual ~DisplayBackend() = default;
  // Shows the screen; called each time the program is about to wait for a key or a line.
  virtual void Present(const ScreenPixels& screen) = 0;
  // The next key byte or pointer event code, blocking until there is one.
  virtual int NextKey() = 0;
  // The program ends, whatever the way (normal end, run-time error, Ctrl-Break).
  virtual void Finish(const ScreenPixels& screen) = 0;
  // Waits about `milliseconds` while the program is busy without reading keys (another program
  // holds the folder lock): the screen stays drawn, and keys typed meanwhile are kept for the
  // next reads. False when the keys have ended meanwhile (Ctrl+Break, the window closed, an
  // interrupt or a termination signal); the caller then ends the program with 255. A back end that shows nothing between key waits just
  // sleeps.
  virtual bool Pause(int milliseconds);
};

// This build's back end for the driver file's settings. Returns nothing, after a message on
// standard output, when it cannot open.
std::unique_ptr<DisplayBackend> MakeDisplayBackend(const DriverConfig& config);

// The backend in force (none before the screen opens).
DisplayBackend* CurrentBackend();
// Puts a backend in force in the place of the one before, which is dropped without finishing.
void UseBackend(std::unique_ptr<DisplayBackend> backend);
// Finishes the backend in force, if any, exactly once, and leaves none in force.
void FinishBackend();

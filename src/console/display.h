// Opening the screen without a driver file, and the platform's end. Platform-internal; the game
// opens and closes the screen with InitGraph and CloseGraph (graph.h).
#pragma once

#include <memory>

#include "console/backend.h"

// Opens the screen on the given backend without a driver file, as InitGraph would: a cleared
// screen and the drawing state of a fresh start. For tests, benchmarks and tools.
void OpenGraphicsWith(std::unique_ptr<DisplayBackend> backend);

// Called once by the entry point whatever the way the program ends.
void FinishPlatform();

// The display back end in force.
#include "console/backend.h"

#include <chrono>
#include <thread>

#include "console/page.h"
#include "dos/dosfile.h"

namespace {

std::unique_ptr<DisplayBackend> backend;

}  // namespace

DisplayBackend* CurrentBackend() { return backend.get(); }

// While a screen is open, a wait for the folder lock keeps it drawn and ends with the keys.
void UseBackend(std::unique_ptr<DisplayBackend> opened) {
  backend = std::move(opened);
  SetLockWaitPause([](int milliseconds) { return backend->Pause(milliseconds); });
}

void FinishBackend() {
  SetLockWaitPause(nullptr);
  if (!backend) {
    ShowEndWithoutScreen();
    return;
  }
  backend->Finish(Screen());
  backend.reset();
}

bool DisplayBackend::Pause(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  return true;
}

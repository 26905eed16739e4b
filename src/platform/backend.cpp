// The display back end in force.
#include "platform/backend.h"

#include <chrono>
#include <thread>

namespace {

std::unique_ptr<DisplayBackend> backend;

}  // namespace

DisplayBackend* CurrentBackend() { return backend.get(); }

void UseBackend(std::unique_ptr<DisplayBackend> opened) { backend = std::move(opened); }

void FinishBackend() {
  // CloseGraph and FinishPlatform both end up here; whichever comes second finds no backend and
  // returns.
  if (!backend) return;
  backend->Finish(Screen());
  backend.reset();
}

bool DisplayBackend::Pause(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  // The sleep never looks at the keys, so this default cannot report their end.
  return true;
}

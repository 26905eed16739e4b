// The keyboard read: one blocking read at a time, with the screen shown before each wait.
#include "platform/keyboard.h"

#include "platform/clock.h"
#include "platform/backend.h"
#include "platform/system.h"

namespace {

// The scan code of an extended key whose 0 was returned last (kKeysEnded if none followed it).
bool scanCodePending = false;
int pendingScanCode = 0;

// Shows the screen and waits: the screen only changes between key reads, so this is the one
// moment the player needs to see it.
DisplayBackend& StartWait() {
  DisplayBackend* backend = CurrentBackend();
  if (backend == nullptr) Halt(255);
  backend->Present(Screen());
  AdvanceVirtualClock();
  return *backend;
}

int KeyOrHalt(DisplayBackend& backend) {
  const int key = backend.NextKey();
  if (key == kKeysEnded) Halt(255);
  return key;
}

}  // namespace

std::uint8_t ReadKey() {
  if (scanCodePending) {
    scanCodePending = false;
    if (pendingScanCode == kKeysEnded) Halt(255);
    return static_cast<std::uint8_t>(pendingScanCode);
  }
  DisplayBackend& backend = StartWait();
  const int key = KeyOrHalt(backend);
  // The scan code belongs to the same key press: it is taken now, so that the next call
  // returns it at once, without a second wait.
  if (key == kExtendedKey) {
    scanCodePending = true;
    pendingScanCode = backend.NextKey();
  }
  return static_cast<std::uint8_t>(key);
}

void ForgetPendingKey() { scanCodePending = false; }

// One wait for the whole line; nothing is echoed, since what was typed is thrown away.
void ReadLineFromKeyboard() {
  DisplayBackend& backend = StartWait();
  while (KeyOrHalt(backend) != kEnter) {
  }
}

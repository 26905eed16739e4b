// The keyboard read: one blocking read at a time, with the screen shown before each wait, and the
// pointer's events read beside the keys.
#include "console/keyboard.h"

#include "console/backend.h"
#include "dos/clock.h"
#include "dos/system.h"

namespace {

// The scan code of an extended key whose 0 was returned last (kKeysEnded if none followed it).
bool scanCodePending = false;
int pendingScanCode = 0;

// A pointer event code: a bit above every byte, the kind, then y and x in ten bits each.
constexpr int kPointerBit = 1 << 24;
constexpr int kCoordinateBits = 10;
constexpr int kCoordinateMask = (1 << kCoordinateBits) - 1;

// Shows the screen and waits: the screen only changes between key reads, so this is the one
// moment the player needs to see it.
DisplayBackend& StartWait() {
  DisplayBackend* backend = CurrentBackend();
  if (backend == nullptr) Halt(255);
  backend->Present(Screen());
  AdvanceVirtualClock();
  return *backend;
}

// The next key byte, or the next pointer event that `wanted` accepts; the others are dropped
// without a new wait.
int NextWanted(DisplayBackend& backend, const std::function<bool(const Input&)>& wanted) {
  for (;;) {
    const int code = backend.NextKey();
    if (code == kKeysEnded) Halt(255);
    if (!IsPointerEvent(code) || (wanted && wanted(PointerEventOf(code)))) return code;
  }
}

// The code after the 0 of an extended key: the key press gives both at once, so a pointer event
// never stands between them; a backend that put one there has it passed over.
int ScanCodeAfterZero(DisplayBackend& backend) {
  int code;
  do code = backend.NextKey();
  while (IsPointerEvent(code));
  return code;
}

Input ReadAnything(const std::function<bool(const Input&)>& wanted) {
  if (scanCodePending) {
    scanCodePending = false;
    if (pendingScanCode == kKeysEnded) Halt(255);
    return {.key = static_cast<std::uint8_t>(pendingScanCode)};
  }
  DisplayBackend& backend = StartWait();
  const int code = NextWanted(backend, wanted);
  if (IsPointerEvent(code)) return PointerEventOf(code);
  // The scan code belongs to the same key press: it is taken now, so that the next call
  // returns it at once, without a second wait.
  if (code == kExtendedKey) {
    scanCodePending = true;
    pendingScanCode = ScanCodeAfterZero(backend);
  }
  return {.key = static_cast<std::uint8_t>(code)};
}

}  // namespace

int PointerEventCode(Input::Kind kind, int x, int y) {
  return kPointerBit | static_cast<int>(kind) << (2 * kCoordinateBits) |
         (y & kCoordinateMask) << kCoordinateBits | (x & kCoordinateMask);
}

bool IsPointerEvent(int code) { return code >= kPointerBit; }

Input PointerEventOf(int code) {
  return {.kind = static_cast<Input::Kind>((code & ~kPointerBit) >> (2 * kCoordinateBits)),
          .x = code & kCoordinateMask,
          .y = (code >> kCoordinateBits) & kCoordinateMask};
}

std::uint8_t ReadKey() { return ReadAnything(nullptr).key; }

Input ReadInput(const std::function<bool(const Input&)>& wanted) { return ReadAnything(wanted); }

void ForgetPendingKey() { scanCodePending = false; }

// One wait for the whole line; nothing is echoed, since what was typed is thrown away.
void ReadLineFromKeyboard() {
  DisplayBackend& backend = StartWait();
  const auto press = [](const Input& input) { return input.kind == Input::Kind::kPress; };
  for (int code = NextWanted(backend, press); code != kEnter && !IsPointerEvent(code);
       code = NextWanted(backend, press)) {
  }
}

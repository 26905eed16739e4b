// What a read can give besides a key: the pointer's presses, drags and wheel notches, which the
// back ends queue among the key bytes and the screens that answer to the pointer read.
#pragma once

#include <cstdint>

// What a read gives the screens that answer to the pointer as well: a key, a press (a left click
// in the window, a tap in the page) at a point of the screen, the pressed pointer moved on to a
// point (a drag), or one notch of the wheel.
struct Input {
  enum class Kind : std::uint8_t { kKey, kPress, kDrag, kWheelUp, kWheelDown };
  Kind kind = Kind::kKey;
  std::uint8_t key = 0;  // kKey: the character, as ReadKey returns it
  int x = 0, y = 0;      // kPress, kDrag: the point, x 0 to 639 and y 0 to 479

  bool operator==(const Input&) const = default;
};

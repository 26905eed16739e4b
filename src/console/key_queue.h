// The keys a back end has received and the program has not read yet, queued as the bytes the
// key reads get, with the pointer's events among them, in the order they came. Platform-internal,
// for the back ends.
#pragma once

#include <cstdint>
#include <deque>
#include <string_view>

#include "console/keyboard.h"

class KeyQueue {
 public:
  // A key of kPcKeys: its character, or 0 and its scan code.
  void Add(const PcKey& key);
  // A typed character, as its CP850 byte.
  void AddCharacter(std::uint8_t byte);
  // Ctrl with a small letter a to z: the control characters 1 to 26.
  void AddControlLetter(char letter);
  // An event of the pointer, at a point of the screen for a press and a drag.
  void AddPointer(Input::Kind kind, int x = 0, int y = 0);

  bool Empty() const { return bytes_.empty(); }
  // The first byte or pointer event code (backend.h), taken off the queue; the queue must not be
  // empty.
  int Take();

 private:
  std::deque<int> bytes_;
};

// The entry of kPcKeys with this name, or none.
const PcKey* FindPcKey(std::string_view name);

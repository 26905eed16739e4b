// The queue of key bytes that the window and the page fill and the key reads empty.
#include "console/key_queue.h"

#include "console/backend.h"

void KeyQueue::Add(const PcKey& key) {
  if (key.extended) bytes_.push_back(kExtendedKey);
  bytes_.push_back(key.code);
}

void KeyQueue::AddCharacter(std::uint8_t byte) { bytes_.push_back(byte); }

void KeyQueue::AddControlLetter(char letter) {
  bytes_.push_back(static_cast<std::uint8_t>(1 + (letter - 'a')));
}

void KeyQueue::AddPointer(Input::Kind kind, int x, int y) {
  bytes_.push_back(PointerEventCode(kind, x, y));
}

int KeyQueue::Take() {
  const int byte = bytes_.front();
  bytes_.pop_front();
  return byte;
}

const PcKey* FindPcKey(std::string_view name) {
  for (const PcKey& key : kPcKeys) {
    if (key.name == name) return &key;
  }
  return nullptr;
}

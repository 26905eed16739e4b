// The keys the tests press, as the key reads get them, taken from the platform's key table, and
// the way to a main menu item.
#pragma once

#include <string>

#include "console/keyboard.h"
#include "settings/language.h"

// What the key reads get for a key of kPcKeys: its character, or 0 and its scan code.
inline std::string KeyBytes(const PcKey& key) {
  return key.extended ? std::string{static_cast<char>(kExtendedKey), static_cast<char>(key.code)}
                      : std::string(1, static_cast<char>(key.code));
}
inline const std::string kUpArrow = KeyBytes(PcKeyNamed("ArrowUp"));
inline const std::string kDownArrow = KeyBytes(PcKeyNamed("ArrowDown"));
inline const std::string kLeftArrow = KeyBytes(PcKeyNamed("ArrowLeft"));
inline const std::string kRightArrow = KeyBytes(PcKeyNamed("ArrowRight"));
inline const std::string kF1Key = KeyBytes(PcKeyNamed("F1"));

// The same keys n times over.
inline std::string Times(int n, const std::string& keys) {
  std::string all;
  for (int i = 0; i < n; ++i) all += keys;
  return all;
}

// The keys that choose the main menu item showing the given text (kNewGameItem to kExitItem):
// Down from the first item, where the menu starts each time it is shown, to that one, and Enter.
inline std::string ChooseMenuItem(TextNumber item) {
  return Times(item - kNewGameItem, kDownArrow) + static_cast<char>(kEnter);
}

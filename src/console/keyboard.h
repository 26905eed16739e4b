// The keyboard as the program reads it: one blocking read at a time.
//
// Each wait shows the screen first (the backend presents it), so the player always sees what was
// drawn before the key. When the keys end (Ctrl-Break, the window closed, a headless key file
// exhausted) the program ends with exit code 255.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "console/input.h"

// A key of the PC keyboard that types no character of its own, and what the key reads get for it:
// one control character, or for an extended key 0 and then its scan code.
struct PcKey {
  std::string_view name;  // the name keyboard events give the key (KeyboardEvent.key)
  bool extended;
  std::uint8_t code;  // the character, or the scan code that follows the 0
};

// Every such key, once. The back ends map their own key names onto these entries (the page's are
// the same names); the web tests read this table to know what each key they press must give.
inline constexpr PcKey kPcKeys[] = {
    {"Backspace", false, 8},
    {"Tab", false, 9},
    {"Enter", false, 13},
    {"Escape", false, 27},
    {"F1", true, 59},
    {"F2", true, 60},
    {"F3", true, 61},
    {"F4", true, 62},
    {"F5", true, 63},
    {"F6", true, 64},
    {"F7", true, 65},
    {"F8", true, 66},
    {"F9", true, 67},
    {"F10", true, 68},
    {"Home", true, 71},
    {"ArrowUp", true, 72},
    {"PageUp", true, 73},
    {"ArrowLeft", true, 75},
    {"ArrowRight", true, 77},
    {"End", true, 79},
    {"ArrowDown", true, 80},
    {"PageDown", true, 81},
    {"Insert", true, 82},
    {"Delete", true, 83},
    {"F11", true, 133},
    {"F12", true, 134},
};

// The entry of a key by its name; a name the table lacks does not compile.
consteval const PcKey& PcKeyNamed(std::string_view name) {
  for (const PcKey& key : kPcKeys) {
    if (key.name == name) return key;
  }
  throw "no such key in kPcKeys";
}

// The codes of the keys the screens answer to. Ctrl-Z (26) is the file layer's kEndOfText.
constexpr std::uint8_t kBackspace = PcKeyNamed("Backspace").code;
constexpr std::uint8_t kEnter = PcKeyNamed("Enter").code;
constexpr std::uint8_t kEsc = PcKeyNamed("Escape").code;
constexpr std::uint8_t kExtendedKey = 0;  // the first code of an extended key
// The second codes of the arrows Up and Down, which are also the capital letters H and P.
constexpr std::uint8_t kUpScanCode = PcKeyNamed("ArrowUp").code;
constexpr std::uint8_t kDownScanCode = PcKeyNamed("ArrowDown").code;
// The second code of F1, which is also the character ";".
constexpr std::uint8_t kF1ScanCode = PcKeyNamed("F1").code;

// Waits for a key and returns its character (Enter 13, Esc 27, Backspace 8). An extended key
// returns 0; the next call returns its scan code (72 Up, 80 Down, 75 Left, 77 Right) at once.
// The pointer means nothing here: its events are passed over within the same wait.
std::uint8_t ReadKey();

// A line read from the keyboard: waits until Enter (13) or a press of the pointer, which stands
// for Enter, and discards what was typed.
void ReadLineFromKeyboard();

// Waits for a key, returned as ReadKey returns it, or for a pointer event that `wanted` accepts.
// The pointer events it refuses are passed over within the same wait, so that they change
// nothing at all, not even the virtual clock.
Input ReadInput(const std::function<bool(const Input&)>& wanted);

// For a newly opened screen: a scan code still owed from the previous one is dropped.
void ForgetPendingKey();

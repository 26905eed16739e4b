// The keyboard as the program reads it: one blocking read at a time.
//
// Each wait shows the screen first (the backend presents it), so the player always sees what was
// drawn before the key. When the keys end (Ctrl-Break, the window closed, a headless key file
// exhausted) the program ends with exit code 255.
#pragma once

#include <cstdint>

// The codes of the keys the screens answer to. Ctrl-Z (26) is the file layer's kEndOfText.
constexpr std::uint8_t kBackspace = 8;
constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kEsc = 27;
constexpr std::uint8_t kExtendedKey = 0;  // the first code of an extended key
// The second codes of the arrows Up and Down, which are also the capital letters H and P.
constexpr std::uint8_t kUpScanCode = 72;
constexpr std::uint8_t kDownScanCode = 80;
// The second code of F1, which is also the character ";".
constexpr std::uint8_t kF1ScanCode = 59;

// Waits for a key and returns its character (Enter 13, Esc 27, Backspace 8). An extended key
// returns 0; the next call returns its scan code (72 Up, 80 Down, 75 Left, 77 Right) at once.
std::uint8_t ReadKey();

// A line read from the keyboard: waits until Enter (13) and discards what was typed.
void ReadLineFromKeyboard();

// For a newly opened screen: a scan code still owed from the previous one is dropped.
void ForgetPendingKey();

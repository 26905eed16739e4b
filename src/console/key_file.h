// The notation of a headless key file: key bytes, with the pointer's events written among them.
// Platform-internal, for the headless display and the tests' scripted keys.
//
// Every byte is a key, as ReadKey returns it; an extended key is 0 and its scan code (Up is
// "\x00H"). A pointer event is 0 and 255, then a letter, its numbers and ";". No key has the scan
// code 255, so no byte sequence a keyboard gives can be read as one:
//
//   \x00\xFF P x,y;   a press (a left click, a tap) at the point (x, y), x 0 to 639, y 0 to 479
//   \x00\xFF M x,y;   the pressed pointer moved on to (x, y): a drag
//   \x00\xFF W n;     n notches of the wheel, 1 to 9 towards the player (down), -1 to -9 away
//
// written without the blanks: "\x00\xFFP250,50;" presses the first item of the main menu.
#pragma once

#include <functional>
#include <string>

// The second byte of a pointer event, after the 0.
constexpr int kPointerEventMark = 255;

class KeyFileReader {
 public:
  // `nextByte` gives the file's next byte, 0 to 255, or -1 at its end.
  explicit KeyFileReader(std::function<int()> nextByte) : nextByte_(std::move(nextByte)) {}

  // The next key byte or pointer event code (backend.h), or kKeysEnded at the end of the file. A
  // pointer event that breaks the notation ends the keys there, with error() saying where and
  // why: a mistyped event is never played as keys it was not meant to be.
  int Next();
  const std::string& error() const { return error_; }

 private:
  int Byte();
  int Fail(const std::string& what);
  // A whole number of the notation, with its sign when `signedNumber`; false when there is none
  // or it does not end with `end`.
  bool Number(bool signedNumber, char end, int& value);
  int PointerEvent();

  std::function<int()> nextByte_;
  int heldBack_ = -2;  // a byte read after a 0 that began no pointer event, -2 for none
  int wheelNotches_ = 0;  // notches of a wheel event still to give, negative away
  long offset_ = 0;  // of the next byte in the file
  std::string error_;
};

// Reading a headless key file: its key bytes and the pointer events written among them.
#include "console/key_file.h"

#include "console/backend.h"
#include "console/keyboard.h"

namespace {
// Differs from every byte value and from kEndOfFile, so heldBack_ can hold any byte, 0 included.
constexpr int kNoByte = -2;
constexpr int kEndOfFile = -1;
constexpr int kMostNotches = 9;
}  // namespace

// A held-back byte goes out first and is not counted again, as offset_ rose when it was first
// read.
int KeyFileReader::Byte() {
  if (heldBack_ != kNoByte) {
    const int byte = heldBack_;
    heldBack_ = kNoByte;
    return byte;
  }
  const int byte = nextByte_();
  if (byte != kEndOfFile) ++offset_;
  return byte;
}

// Once error_ is set, Next returns kKeysEnded without reading further.
int KeyFileReader::Fail(const std::string& what) {
  if (error_.empty()) {
    error_ = "the pointer event before byte " + std::to_string(offset_) + " of the key file " +
             what + " (a press is 0, 255, \"P<x>,<y>;\", a drag \"M<x>,<y>;\", the wheel " +
             "\"W<notches>;\")";
  }
  return kKeysEnded;
}

// Takes the terminator along with the digits. At most four digits are read: in "12345," the 5 is
// then compared with `end` and the number is refused, which also keeps `value` within 9999.
bool KeyFileReader::Number(bool signedNumber, char end, int& value) {
  int byte = Byte();
  const bool negative = signedNumber && byte == '-';
  if (negative) byte = Byte();
  int digits = 0;
  value = 0;
  for (; byte >= '0' && byte <= '9' && digits < 4; byte = Byte(), ++digits) {
    value = value * 10 + (byte - '0');
  }
  if (negative) value = -value;
  return digits > 0 && byte == end;
}

int KeyFileReader::PointerEvent() {
  const int letter = Byte();
  if (letter == 'P' || letter == 'M') {
    int x = 0, y = 0;
    if (!Number(false, ',', x) || !Number(false, ';', y)) {
      return Fail("has no point written as <x>,<y>;");
    }
    // Only the upper limits need a check, since Number was told to take no minus sign.
    if (x >= kScreenWidth || y >= kScreenHeight) {
      return Fail("names a point outside the screen of 640 x 480");
    }
    return PointerEventCode(letter == 'P' ? Input::Kind::kPress : Input::Kind::kDrag, x, y);
  }
  if (letter == 'W') {
    if (!Number(true, ';', wheelNotches_) || wheelNotches_ == 0 ||
        wheelNotches_ < -kMostNotches || wheelNotches_ > kMostNotches) {
      wheelNotches_ = 0;
      return Fail("has no number of notches from -9 to 9 other than 0");
    }
    // The first notch is given at once and the others by later calls: "W-3;" gives kWheelUp here
    // and leaves -2, which Next works off before it reads another byte.
    return Next();
  }
  return Fail("is none of P, M and W");
}

int KeyFileReader::Next() {
  if (!error_.empty()) return kKeysEnded;
  if (wheelNotches_ != 0) {
    const bool down = wheelNotches_ > 0;
    wheelNotches_ += down ? -1 : 1;
    return PointerEventCode(down ? Input::Kind::kWheelDown : Input::Kind::kWheelUp);
  }
  const int byte = Byte();
  if (byte == kEndOfFile) return kKeysEnded;
  if (byte != kExtendedKey) return byte;
  // A 0 is the first code of an extended key unless the mark of a pointer event follows it.
  const int next = Byte();
  if (next == kPointerEventMark) return PointerEvent();
  // For the bytes 0, 72 this call returns 0 and the next one 72. An end of file is not held back,
  // so the next call asks the source again.
  heldBack_ = next == kEndOfFile ? kNoByte : next;
  return byte;
}

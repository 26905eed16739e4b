// CP850 and UTF-8 by the code page's table.
#include "dos/cp850.h"

namespace {

// The characters of the bytes 128 to 255; the bytes below are ASCII, which both share.
constexpr char32_t kUpperHalf[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The character of one UTF-8 sequence, or none (0xFFFFFFFF) for a broken, overlong or
// out-of-range one.
constexpr char32_t kNoCharacter = 0xFFFFFFFF;
char32_t DecodeSequence(std::string_view sequence) {
  const auto lead = static_cast<unsigned char>(sequence[0]);
  const std::size_t length = lead < 0x80 ? 1 : lead < 0xC0 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3
                             : lead < 0xF8 ? 4 : 0;
  if (length == 0 || sequence.size() != length) return kNoCharacter;
  if (length == 1) return lead;
  char32_t c = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) c = c << 6 | (sequence[i] & 0x3F);
  constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kShortest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kNoCharacter;
  return c;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

// A UTF-8 character is a lead byte and the continuation bytes after it; a broken one is left out
// whole, a stray continuation byte by itself, and so is a character CP850 lacks.
std::string Cp850FromUtf8(std::string_view utf8) {
  std::string result;
  for (std::size_t at = 0, next; at < utf8.size(); at = next) {
    next = at + 1;
    if (static_cast<unsigned char>(utf8[at]) >= 0xC0) {
      while (next < utf8.size() && IsContinuation(static_cast<unsigned char>(utf8[next]))) ++next;
    }
    const char32_t c = DecodeSequence(utf8.substr(at, next - at));
    if (c < 0x80) {
      result += static_cast<char>(c);
      continue;
    }
    for (int i = 0; i < 128; ++i) {
      if (kUpperHalf[i] == c) result += static_cast<char>(128 + i);
    }
  }
  return result;
}

std::size_t Utf8CharacterLength(std::string_view text, std::size_t at) {
  std::size_t next = at + 1;
  if (static_cast<unsigned char>(text[at]) >= 0xC0) {
    while (next < text.size() && next - at < 4 &&
           IsContinuation(static_cast<unsigned char>(text[next]))) {
      ++next;
    }
  }
  return DecodeSequence(text.substr(at, next - at)) == kNoCharacter ? 0 : next - at;
}

std::string Utf8FromCp850(std::string_view bytes) {
  std::string result;
  for (char b : bytes) {
    const auto byte = static_cast<unsigned char>(b);
    AppendUtf8(result, byte < 0x80 ? byte : kUpperHalf[byte - 128]);
  }
  return result;
}

// CP850 and UTF-8 through iconv, and the terminal's character set.
#include "platform/cp850.h"

#include <iconv.h>
#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstring>

namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// One character at a time, so that one the target lacks is left out by itself whichever way the C
// library tells: glibc refuses it (EILSEQ), musl (the web build's) puts a '*' in its place and
// counts it in the result. A UTF-8 character is a lead byte and the continuation bytes after it;
// a broken one is left out whole, a stray continuation byte by itself. Without the converter (a C
// library lacking its code page tables) only plain ASCII, which both share, is passed on.
std::string Convert(const char* to, const char* from, std::string_view text, bool fromUtf8) {
  const iconv_t converter = iconv_open(to, from);
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    std::string ascii;
    for (char c : text) {
      if (static_cast<unsigned char>(c) < 0x80) ascii += c;
    }
    return ascii;
  }
  std::string result;
  for (std::size_t at = 0, next; at < text.size(); at = next) {
    next = at + 1;
    const bool lead = static_cast<unsigned char>(text[at]) >= 0xC0;
    while (fromUtf8 && lead && next < text.size() && IsContinuation(text[next])) ++next;
    char* in = const_cast<char*>(text.data() + at);
    std::size_t inLeft = next - at;
    char buffer[8];  // the longest UTF-8 character is 4 bytes
    char* out = buffer;
    std::size_t outLeft = sizeof buffer;
    if (iconv(converter, &in, &inLeft, &out, &outLeft) == 0 && inLeft == 0) {
      result.append(buffer, out);
    }
    iconv(converter, nullptr, nullptr, nullptr, nullptr);  // after a broken one, a clean start
  }
  iconv_close(converter);
  return result;
}

}  // namespace

std::string Cp850FromUtf8(std::string_view utf8) { return Convert("CP850", "UTF-8", utf8, true); }

std::string Utf8FromCp850(std::string_view bytes) {
  return Convert("UTF-8", "CP850", bytes, false);
}

bool StandardOutputIsUtf8Terminal() {
  if (isatty(STDOUT_FILENO) == 0) return false;
  std::setlocale(LC_CTYPE, "");
  return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

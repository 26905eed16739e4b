// CP850 and UTF-8 through iconv, and the terminal's character set.
#include "platform/cp850.h"

#include <iconv.h>
#include <langinfo.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstring>

namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Without the converter (a C library lacking its code page tables) only plain ASCII, which
// both share, is passed on.
std::string Convert(const char* to, const char* from, std::string_view text) {
  const iconv_t converter = iconv_open(to, from);
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    std::string ascii;
    for (char c : text) {
      if (static_cast<unsigned char>(c) < 0x80) ascii += c;
    }
    return ascii;
  }
  std::string result;
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  while (inLeft > 0) {
    char buffer[256];
    char* out = buffer;
    std::size_t outLeft = sizeof buffer;
    const std::size_t done = iconv(converter, &in, &inLeft, &out, &outLeft);
    result.append(buffer, out);
    if (done != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
    if (errno != EILSEQ) break;  // a sequence cut short at the end
    // A character the target lacks, or a broken sequence: stepped over whole.
    do {
      ++in;
      --inLeft;
    } while (inLeft > 0 && IsContinuation(*in));
  }
  iconv_close(converter);
  return result;
}

}  // namespace

std::string Cp850FromUtf8(std::string_view utf8) { return Convert("CP850", "UTF-8", utf8); }

std::string Utf8FromCp850(std::string_view bytes) { return Convert("UTF-8", "CP850", bytes); }

bool StandardOutputIsUtf8Terminal() {
  if (isatty(STDOUT_FILENO) == 0) return false;
  std::setlocale(LC_CTYPE, "");
  return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}
